#pragma once
// The names of what missions and achievements count: the counter kinds and, per kind, its
// counters. Tables name them as text; these are the only names they may use.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

enum class achievementTypes : int32_t { obstacle_avoidence = 0, animal_unlocks = 1, powerup = 2, unique = 3 };
enum class AvoidenceTypes : int32_t { slide = 0, jump = 1 };
enum class PowerupTypes : int32_t { magnet = 0, jetpack = 1, shield = 2, doubleToken = 3 };
enum class UniqueAchievments : int32_t {
    run_distance = 0,
    portals_used = 1,
    pets_played_with = 2,
    pets_fed = 3,
    portals_skipped = 4,
    outfit_unlocked = 5,
    missions_completed = 6,
    equip_outfits = 7,
    revive = 8,
    gems_collection = 9,
};
enum class WorldTypes : int32_t {
    in_crystal = 0,
    in_candy = 1,
    in_forest = 2,
    in_sea = 3,
    in_kelva = 4,
    in_space = 5
};

/// The members of each enumeration, in value order.
std::span<const std::string_view> AchievementTypeNames();
std::span<const std::string_view> AvoidenceTypeNames();
std::span<const std::string_view> PowerupTypeNames();
std::span<const std::string_view> UniqueAchievmentNames();
std::span<const std::string_view> WorldTypeNames();

/// The member named `name`, or nothing.
template <class E>
std::optional<E> ParseMember(std::span<const std::string_view> names, std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}
