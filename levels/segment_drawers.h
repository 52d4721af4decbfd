#pragma once
// Segment drawers add one more placed object to a parsed segment: ambient particles, or one of
// the portal pieces (portal, level spawner trigger, level entrance, new-world camera).
#include <cstdint>

#include "levels/all_worlds_data.h"
#include "levels/level_segment.h"
#include "levels/world_reference_data.h"

class SegmentDrawer {
public:
    virtual ~SegmentDrawer() = default;
    virtual bool DrawSegment(const SO_WorldReferenceData& worldData, LevelSegment& segment) const = 0;
};

/// Adds the world's ambient particles by chance band.
class ParticleDrawer : public SegmentDrawer {
public:
    bool DrawSegment(const SO_WorldReferenceData& worldData, LevelSegment& segment) const override;
};

class LaneBasisSegmentDrawer : public SegmentDrawer {
public:
    int32_t laneCount = 3;
    float laneWidth = 1.5f;
};

/// Adds one portal-element piece half a segment along the segment.
class LaneBasisPortalDrawer : public LaneBasisSegmentDrawer {
public:
    const SO_AllWorldsData* allWorldData = nullptr;
    const PortalElementType* portalAssetType = nullptr;

    bool DrawSegment(const SO_WorldReferenceData& worldData, LevelSegment& segment) const override;
};
