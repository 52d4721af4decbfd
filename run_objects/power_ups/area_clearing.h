#pragma once
// What the power-ups' area clearing needs from the objects it meets. Set pieces with linked parts
// and slide-segment entrances implement these so that the clearing can switch them off.
#include <string>

#include "platform/physics.h"

class LinkedChildrenOwner {
public:
    virtual ~LinkedChildrenOwner() = default;
    virtual void SetActiveChildren(bool active) = 0;
};

class PortalDisabler {
public:
    virtual ~PortalDisabler() = default;
    virtual void DisablePortal() = 0;
};

/// Tag of a placed track segment's root object.
inline const std::string kSegmentTag = "LevelSegment";

/// The object to hide for an obstacle collider: the ancestor directly below its segment root, or
/// the collider's own object when it is not under a segment.
engine::GameObject* ObstacleRootBelowSegment(engine::Collider& collider);
