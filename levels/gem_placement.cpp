/*
 * Finds the first cumulative gem position at or past the recorded count and returns its distance
 * from there; 0 means the level's first segment.
 */
#include "levels/gem_placement.h"

#include <limits>

#include "foundation/logger.h"

int32_t NextGemSegment(const std::vector<int32_t>& gemPickupTiers, int32_t recordedSegmentsCount) {
    constexpr int32_t kNoGem = std::numeric_limits<int32_t>::max();
    if (gemPickupTiers.empty()) {
        Logger::LogError("Gem pick up gaps are empty, no gem placed");
        return kNoGem;
    }
    int64_t total = 0;
    for (int32_t gap : gemPickupTiers) {
        total += gap;
        if (total >= recordedSegmentsCount) return static_cast<int32_t>(total - recordedSegmentsCount);
    }
    const int32_t last = gemPickupTiers.back();
    if (last <= 0) {
        Logger::LogError("Gem pick up gap " + std::to_string(last) + " never reaches segment " +
                         std::to_string(recordedSegmentsCount) + ", no gem placed");
        return kNoGem;
    }
    // The last gap repeats: jump straight to the first total at or past the count.
    const int64_t missing = recordedSegmentsCount - total;
    // Rounds the missing distance up to whole gaps. With gaps 10 and 20 and a count of 75, total
    // is 30 and missing 45; three more gaps give 90, so the result is 15.
    total += (missing + last - 1) / last * last;
    return static_cast<int32_t>(total - recordedSegmentsCount);
}
