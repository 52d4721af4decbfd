/*
 * Turns bonus values into bar counts on one shared scale and fills the wardrobe gauge from the
 * catalogue.
 */
#include "outfits/booster_info.h"

#include <algorithm>
#include <cmath>

namespace {
// The share is held within 0 to 1; scale must be above 0, which GaugeBars checks first. For 25 of
// 100, 10 * 0.25 = 2.5 rounds to 2.
int BarsFor(int32_t value, int32_t scale) {
    const double share = std::min(static_cast<double>(value) / scale, 1.0);
    return static_cast<int>(std::nearbyint(kBoosterBarCount * std::max(share, 0.0)));
}
}  // namespace

std::array<BoosterBars, kBoosterBarCount> GaugeBars(int32_t a, int32_t b, int32_t c) {
    std::array<BoosterBars, kBoosterBarCount> bars{};
    if (c <= 0) return bars;
    const int unlockable = BarsFor(b, c);
    const int filled = BarsFor(a, c);
    for (int i = 0; i < kBoosterBarCount; ++i) {
        // Filled is set after unfilled so that it wins where both apply: with 2 filled and 6
        // reachable, bars 0 and 1 end filled and 2 to 5 unfilled.
        if (i < unlockable) bars[static_cast<size_t>(i)].Setup(BoosterBars::kUnfilled);
        if (i < filled) bars[static_cast<size_t>(i)].Setup(BoosterBars::kFilled);
    }
    return bars;
}

void Booster_Info::SetInfo(const AllOutfitData& catalogue, const OutfitPowerupData& entry,
                           int32_t upgradeLevel) {
    pickUpType = entry.pickUpType;
    gauge.current = catalogue.GetOutfitBonus(entry.outfitTier, entry.pickUpType, upgradeLevel);
    gauge.localMax = catalogue.GetLocalMaxOutfitBonus(entry.outfitTier, entry.pickUpType);
    gauge.totalMax = catalogue.GetTotalMaxOutfitBonus(entry.pickUpType);
    gauge.bars = GaugeBars(gauge.current, gauge.localMax, gauge.totalMax);
}
