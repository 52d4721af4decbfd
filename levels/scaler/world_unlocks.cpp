/*
 * Compares each world's unlock value with the number of pets owned, and keeps a stored mark per
 * world id for those already seen. The presence of the key is what counts, not its value.
 */
#include "levels/scaler/world_unlocks.h"

#include "platform/preferences.h"

namespace {
const SO_WorldDataTypes* WorldWithId(const LevelUnlockGoogleData& data, int32_t id) {
    for (const auto* world : data.allWorldTypes)
        if (world && world->worldID == id) return world;
    return nullptr;
}
}  // namespace

std::string WorldSeenKey(int32_t levelID) {
    return "WorldSeen_" + std::to_string(levelID);
}

std::vector<const SO_WorldDataTypes*> GetAllAvailableWorldTypes(const LevelUnlockGoogleData& data,
                                                                int ownedPets) {
    std::vector<const SO_WorldDataTypes*> worlds;
    // Ids without a world record are skipped, so the result holds no nulls. An id listed twice
    // appears twice.
    for (const auto& unlock : data.levelUnlockValues)
        if (unlock.unlockValue <= ownedPets)
            if (const auto* world = WorldWithId(data, unlock.levelID)) worlds.push_back(world);
    return worlds;
}

const SO_WorldDataTypes* GetUnseenUnlockedWorld(const LevelUnlockGoogleData& data, int ownedPets) {
    // List order decides which unseen world comes first, not the unlock value.
    for (const auto& unlock : data.levelUnlockValues)
        if (unlock.unlockValue <= ownedPets && !engine::Preferences::HasKey(WorldSeenKey(unlock.levelID)))
            return WorldWithId(data, unlock.levelID);
    return nullptr;
}

void MarkSeen(int32_t levelID) {
    engine::Preferences::SetInt(WorldSeenKey(levelID), 1);
}
