#pragma once
// Kind tokens of the level content. Each token is loaded once into the level content registry
// and handed out by pointer: records compare tokens by identity, never by name. `name` is the
// token's id in the content files, used for messages and the level tester only.
#include <cstdint>
#include <string>

#include "platform/math.h"

/// Size class of an obstacle; key into a world's obstacle models.
struct SizeType {
    std::string name;
    engine::Vec3 Value{1, 1, 1};
};

/// Kind of environment segment (start, end, middle, premade...).
struct SideType {
    std::string name;
};

/// Kind of pick-up (token, gem, power-ups).
struct PickUpType {
    std::string name;
};

/// Difficulty tier of a level block.
struct TierType {
    std::string name;
};

/// Key of a world's particle lists; a list is used when a roll of 0 to 100 does not exceed `chance`.
struct ChanceTypes {
    std::string name;
    int32_t chance = 0;
};

/// Kind of portal-related piece (portal, level spawner trigger, level entrance, new-world camera).
struct PortalElementType {
    std::string name;
};

/// The identity of a world.
struct SO_WorldDataTypes {
    std::string name;
    int32_t worldID = 0;
    std::string _worldDisplayName;
    const std::string& worldDisplayName() const { return _worldDisplayName; }
};

enum class LocationInLevel : int32_t { Random = 0, Beginning = 1, Middle = 2, End = 3 };
