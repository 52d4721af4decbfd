#pragma once
// A bespoke level: a level block shown when all of its play-count conditions hold.
#include <cstdint>
#include <string>
#include <vector>

#include "levels/level_block.h"

struct BespokeUXCondition {
    /// The checker kind that evaluates it: "AfterNTotalPlays", "AfterNTotalLevels", "EveryNTotalPlays",
    /// "EveryNTotalLevels", "OnNTotalPlays" or "OnNTotalLevels".
    std::string kind;
    int32_t nTimes = 0;

    const std::string& GetClassType() const { return kind; }
    int32_t NTimes() const { return nTimes; }
    bool InvalidDataFound() const { return false; }
};

struct BespokeUX {
    std::string name;
    std::vector<BespokeUXCondition> TriggerConditions;
    const LevelBlock* LevelBlockToShow = nullptr;
};

/// The condition kinds a bespoke level may name.
bool IsKnownBespokeCondition(const std::string& kind);
