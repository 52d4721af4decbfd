/*
 * Answers how long a level is and how its tiers are weighted. Level numbers are clamped into the
 * bucket table, and GetPossibleTiers adds help to the weights according to how far recent runs
 * got, as ReachedLevelBlocks measures it. The full help value comes from one shared state that
 * Check fills on first use.
 */
#include "levels/tier_buckets.h"

#include <algorithm>
#include <limits>

namespace {
struct BucketManagerState {
    float helpFactorValue = StaticLevelBlockBucketManager::kDefaultHelpFactor;
    bool loaded = false;
    StaticLevelBlockBucketManager::RemoteFloatLookup lookup;
};
BucketManagerState& State() {
    static BucketManagerState state;
    return state;
}

bool HasHelp(const LevelBlockTierBucket& bucket) {
    return std::any_of(bucket.probabilityList.begin(), bucket.probabilityList.end(),
                       [](const auto& entry) { return entry.helpFactorScaler != 0; });
}
}  // namespace

const LevelBlockTierBucket& LevelBlockTierBucketData::GetBucketAtLevel(int32_t level) const {
    static const LevelBlockTierBucket empty;
    if (buckets.empty()) return empty;
    const int32_t last = static_cast<int32_t>(buckets.size()) - 1;
    return buckets[static_cast<size_t>(std::clamp(level, 0, last))];
}

int32_t LevelBlockTierBucketData::GetDesiredLevelBlocksCountAt(int32_t level) const {
    return GetBucketAtLevel(level).levelBlocksInThisLevel;
}

// True from the last bucket on: with 5 buckets, level 4 and above.
bool LevelBlockTierBucketData::IsExceedMaxLevel(int32_t level) const {
    return level >= static_cast<int32_t>(buckets.size()) - 1;
}

Trevik::Utils::SerializableDictionary<const TierType*, float> LevelBlockTierBucketData::GetPossibleTiers(
    int32_t levelToPlay, int32_t lastTimeReachedLevelBlocks) const {
    Trevik::Utils::SerializableDictionary<const TierType*, float> result;
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(buckets.size()); ++i) {
        if (!HasHelp(buckets[static_cast<size_t>(i)])) continue;
        if (first < 0) first = i;
        last = i;
    }
    // A table without help entries gives no help at all.
    float help = 0;
    if (first >= 0) {
        const auto& firstBucket = buckets[static_cast<size_t>(first)];
        const auto& before = buckets[static_cast<size_t>(std::max(first - 1, 0))];
        // With 10 blocks in the first help bucket and 8 in the one before, the threshold is 0.5 *
        // 10 + 8 = 13. If the very first bucket already has help, it also stands in for the one
        // before.
        const float threshold = 0.5f * static_cast<float>(firstBucket.levelBlocksInThisLevel) +
                                static_cast<float>(before.levelBlocksInThisLevel);
        if (static_cast<float>(lastTimeReachedLevelBlocks) < threshold) {
            help = StaticLevelBlockBucketManager::helpFactorValue();
        } else {
            // Past the threshold help shrinks with reach: at a total of 40, a reach of 28 gives
            // 12, and 40 or more gives 0.
            const int32_t total = buckets[static_cast<size_t>(last)].totalLevelBlocksSoFar;
            help = lastTimeReachedLevelBlocks < total ? static_cast<float>(total - lastTimeReachedLevelBlocks)
                                                      : 0.0f;
        }
    }
    for (const auto& entry : GetBucketAtLevel(levelToPlay).probabilityList)
        result.Set(entry.tier, entry.probability + help * entry.helpFactorScaler);
    return result;
}

int32_t ReachedLevelBlocks(double recentDistanceSum, double blockDepth) {
    const double blocks = recentDistanceSum / 3.0 / blockDepth;
    if (!(blocks > 0)) return 0;  // none, negative or not a number
    // Casting a double beyond the int range is undefined, so the limit is applied first. A sum of
    // 900 at depth 90 gives 3.33, cut to 3.
    constexpr double kMost = std::numeric_limits<int32_t>::max();
    return blocks >= kMost ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(blocks);
}

float StaticLevelBlockBucketManager::helpFactorValue() {
    Check();
    return State().helpFactorValue;
}

bool StaticLevelBlockBucketManager::loaded() {
    return State().loaded;
}

void StaticLevelBlockBucketManager::Check() {
    auto& state = State();
    if (state.loaded) return;
    // Set before the lookup test, so a lookup installed later has no effect until Reset.
    state.loaded = true;
    if (!state.lookup) return;
    if (auto remote = state.lookup("HelpFactor")) state.helpFactorValue = *remote;
}

void StaticLevelBlockBucketManager::SetRemoteLookup(RemoteFloatLookup lookup) {
    State().lookup = std::move(lookup);
}

// The lookup is kept, so the next Check asks it again.
void StaticLevelBlockBucketManager::Reset() {
    auto& state = State();
    state.helpFactorValue = kDefaultHelpFactor;
    state.loaded = false;
}
