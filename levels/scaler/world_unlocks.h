#pragma once
// Which worlds a player may reach (by pets owned) and which unlocked world is still unseen. Seen
// marks live in the preference store under "WorldSeen_{id}".
#include <cstdint>
#include <string>
#include <vector>

#include "levels/level_unlock_data.h"

std::vector<const SO_WorldDataTypes*> GetAllAvailableWorldTypes(const LevelUnlockGoogleData& data,
                                                                int ownedPets);
const SO_WorldDataTypes* GetUnseenUnlockedWorld(const LevelUnlockGoogleData& data, int ownedPets);
void MarkSeen(int32_t levelID);
std::string WorldSeenKey(int32_t levelID);
