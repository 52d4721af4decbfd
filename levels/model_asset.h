#pragma once
// A placeable model of the level content: a few coloured primitive shapes around a pivot, and the
// box that collides. Models are loaded once with the level content and referenced by pointer, so
// a parsed object's asset is cheap to copy and compares by identity.
#include <string>
#include <vector>

#include "foundation/model_part.h"
#include "platform/math.h"

struct ModelAsset {
    /// Where the model comes from: "<content file>#<model name>".
    std::string path;
    std::vector<ModelPart> parts;
    /// Collision box relative to the pivot; a zero size means the model does not collide.
    engine::Vec3 colliderSize{0, 0, 0};
    engine::Vec3 colliderCenter{0, 0, 0};
    /// Trigger volumes (pick-ups, spawners, portals) are touched, never hit.
    bool isTrigger = false;

    bool HasCollider() const { return colliderSize.x > 0 && colliderSize.y > 0 && colliderSize.z > 0; }
};
