/*
 * Holds the text names of the enumerations, whose order must match the enumerator values because
 * ParseMember casts the index it finds.
 */
#include "progression/achievement_types.h"

namespace {
constexpr std::string_view kAchievementTypes[] = {"obstacle_avoidence", "animal_unlocks", "powerup",
                                                  "unique"};
constexpr std::string_view kAvoidence[] = {"slide", "jump"};
// "shield" sits at index 2 and so parses to PowerupTypes::shield. Swapping two names would compile
// and silently read the wrong counter.
constexpr std::string_view kPowerups[] = {"magnet", "jetpack", "shield", "doubleToken"};
constexpr std::string_view kUnique[] = {
    "run_distance",    "portals_used",       "pets_played_with", "pets_fed", "portals_skipped",
    "outfit_unlocked", "missions_completed", "equip_outfits",    "revive",   "gems_collection"};
constexpr std::string_view kWorlds[] = {"in_crystal", "in_candy", "in_forest",
                                        "in_sea",     "in_kelva", "in_space"};
}  // namespace

// The span refers to a constant array with static lifetime, so callers may keep it.
std::span<const std::string_view> AchievementTypeNames() {
    return kAchievementTypes;
}
std::span<const std::string_view> AvoidenceTypeNames() {
    return kAvoidence;
}
std::span<const std::string_view> PowerupTypeNames() {
    return kPowerups;
}
std::span<const std::string_view> UniqueAchievmentNames() {
    return kUnique;
}
std::span<const std::string_view> WorldTypeNames() {
    return kWorlds;
}
