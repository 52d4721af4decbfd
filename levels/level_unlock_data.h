#pragma once
// World unlocking and portal frequency: which worlds a player may reach, by pets owned.
#include <cstdint>
#include <vector>

#include "levels/level_kinds.h"

struct WorldUnlockData {
    /// A world's `worldID`.
    int32_t levelID = 0;
    /// The world is available once the player owns at least this many pets.
    int32_t unlockValue = 0;
};

struct LevelUnlockGoogleData {
    /// A level ends in a portal when its level number modulo this value is 2.
    int32_t frequencyOfPortal = 3;
    std::vector<WorldUnlockData> levelUnlockValues;
    std::vector<const SO_WorldDataTypes*> allWorldTypes;
};
