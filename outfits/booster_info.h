#pragma once
// The wardrobe's bonus gauge for one boosted kind of an outfit: ten bars on a scale relative to
// the kind's best bonus over every tier. Bars up to the outfit's value at its level are filled,
// the rest up to its tier's top value unfilled (reachable by upgrades), the others locked.
#include <array>
#include <cstdint>
#include <string>

#include "outfits/outfit_data.h"

/// One bar: unfilled, filled or locked.
struct BoosterBars {
    static constexpr int kLocked = -1, kUnfilled = 0, kFilled = 1;
    int state = kLocked;
    void Setup(int newState) { state = newState; }
};

inline constexpr int kBoosterBarCount = 10;

struct BoosterGauge {
    /// The value now (a), the tier's top value (b) and the best over every tier (c).
    int32_t current = 0, localMax = 0, totalMax = 0;
    std::array<BoosterBars, kBoosterBarCount> bars;
};

/// The bars for a, b and c: round(10 * min(a / c, 1)) filled, round(10 * min(b / c, 1))
/// reachable, halves to even. A c of 0 or less (no tier boosts the kind) locks every bar.
std::array<BoosterBars, kBoosterBarCount> GaugeBars(int32_t a, int32_t b, int32_t c);

/// `Booster_Info.SetInfo`: the gauge of one bonus entry of an outfit at `upgradeLevel` (0 for an
/// outfit not owned).
class Booster_Info {
public:
    std::string pickUpType;
    BoosterGauge gauge;

    void SetInfo(const AllOutfitData& catalogue, const OutfitPowerupData& entry, int32_t upgradeLevel);
};
