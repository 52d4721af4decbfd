/*
 * Finds how many segments ahead the next gem lies by adding up the gaps until they reach the
 * segments passed; beyond the list the last gap repeats. Unusable tiers log an error and give a
 * default level's GemAtSegment.
 */
#include "levels/scaler/gem_walk.h"

#include "foundation/logger.h"
#include "levels/level_description.h"

int32_t NextGemAtSegment(const std::vector<int32_t>& gemPickupTiers, int32_t segmentsPassed) {
    const int32_t noGem = LevelDescription{}.GemAtSegment;
    if (gemPickupTiers.empty()) {
        Logger::LogError("Gem pickup tiers are empty; no gem placed");
        return noGem;
    }
    int64_t total = 0;
    for (int32_t gap : gemPickupTiers) {
        total += gap;
        // A gem due exactly at segmentsPassed gives 0.
        if (total >= segmentsPassed) return static_cast<int32_t>(total - segmentsPassed);
    }
    // The last gap repeats; it must move the walk forward or it would never end.
    const int64_t lastGap = gemPickupTiers.back();
    if (lastGap <= 0) {
        Logger::LogError("Gem pickup tiers end in a gap of 0 or less; no gem placed");
        return noGem;
    }
    // Rounds up: gaps {5, 10} with 32 passed give a total of 15 and 26 / 10 = 2 steps, so the gem
    // is at 35, 3 ahead.
    const int64_t steps = (segmentsPassed - total + lastGap - 1) / lastGap;
    total += steps * lastGap;
    return static_cast<int32_t>(total - segmentsPassed);
}
