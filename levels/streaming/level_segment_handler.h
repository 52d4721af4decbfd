#pragma once
// One placed 30-unit segment of a level: a node that holds the segment's objects while shown and
// resolves parent and child links with neighbouring segments as they come into view.
#include <utility>
#include <vector>

#include "levels/level_segment.h"
#include "levels/streaming/placed_object.h"
#include "platform/scene.h"

class LevelSegmentHandler : public engine::Component {
public:
    /// A new node "LevelSegmentHandler" under `parent`; `levelSegment` must outlive it.
    static LevelSegmentHandler* Create(const LevelSegment& levelSegment, engine::Transform* parent,
                                       const PlacementKinds& kinds);

    const LevelSegment& GetLevelSegement() const { return *levelSegment; }
    /// Places the segment's objects and starts resolving links with `otherSegments`.
    void ShowObjects(const std::vector<LevelSegmentHandler*>& otherSegments);
    /// Parents this segment's objects to their parents placed in `other`, and hands each object's
    /// linked children placed in `other` to its ChildLinker (one pass).
    void LinkWith(const LevelSegmentHandler& other);
    /// Destroys the node with every placed object under it.
    void TidyUp();

    const LevelSegment* levelSegment = nullptr;
    PlacementKinds kinds;
    bool isShowing = false;
    std::vector<std::pair<const LevelSegment::ParsedObject*, engine::Ref<engine::GameObject>>>
        allObjectTracking;

private:
    engine::Task CheckLinks(std::vector<engine::Ref<LevelSegmentHandler>> otherSegments);
};
