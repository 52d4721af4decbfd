#pragma once
// Turns a parsed object into an engine object: primitive renderers for the model's parts and a
// box collider (solid or trigger) when the model collides. Level spawners and portals get the
// trigger component that raises their event.
#include <functional>

#include "levels/level_segment.h"
#include "platform/scene.h"

/// Which portal pieces carry a trigger behaviour; either may be absent.
struct PlacementKinds {
    const PortalElementType* levelSpawner = nullptr;
    const PortalElementType* portal = nullptr;
    /// Called for every placed object, so the run can give pick-ups and set pieces their
    /// behaviour without streaming knowing those kinds.
    std::function<void(engine::GameObject*, const LevelSegment::ParsedObject&)> onPlaced;
};

/// Places `object` under `parent` at its local pose; the object must have an asset.
engine::GameObject* PlaceParsedObject(const LevelSegment::ParsedObject& object, engine::Transform* parent,
                                      const PlacementKinds& kinds);
