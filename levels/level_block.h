#pragma once
// One authored level block: a short run of segments listing abstract obstacles (by size class) and
// pick-ups (by kind) in grid units: x is the lane offset (world x = 2.0 * x), y the height step
// (world y = 1.3 * y) and z the distance along the segment in world units.
#include <cstdint>
#include <string>
#include <vector>

#include "levels/level_kinds.h"
#include "platform/math.h"

struct LevelBlock {
    static constexpr float laneWidth = 2.0f;
    static constexpr float laneHeight = 1.3f;

    struct SceneObject {
        int32_t itemID = 0;
        /// `itemID` of the object this one is attached to; 0 or less means none.
        int32_t parentID = 0;
        std::vector<int32_t> linkedChildrenIDs;
    };
    struct SerializedObstacle : SceneObject {
        const SizeType* Size = nullptr;
        engine::Vec3 Position{0, 0, 0};
    };
    struct SerializedPickUp : SceneObject {
        const PickUpType* PickUp = nullptr;
        engine::Vec3 Position{0, 0, 0};
    };
    struct Segment {
        std::vector<SerializedObstacle> Obstacles;
        std::vector<SerializedPickUp> PickUps;
    };

    std::string name;
    std::vector<Segment> segments;
    const TierType* Tier = nullptr;
    LocationInLevel locationInLevel = LocationInLevel::Random;
    bool InvertedGround = false;

    const std::vector<Segment>& Segments() const { return segments; }
};
