#pragma once
// Difficulty by level number: how many blocks a level has and how likely each tier is, plus the
// help that lifts the helpful tiers for a player whose recent runs ended early.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/serializable_dictionary.h"
#include "levels/level_kinds.h"

struct LevelBlockTierBucket {
    struct Probability {
        const TierType* tier = nullptr;
        float probability = 0;
        /// 0 means the tier takes no help.
        float helpFactorScaler = 0;

        const TierType* Tier() const { return tier; }
        float ProbabilityValue() const { return probability; }
        float HelpFactorScaler() const { return helpFactorScaler; }
        void SetInfo(const TierType* type, float probabilityValue, float helpFactor) {
            tier = type;
            probability = probabilityValue;
            helpFactorScaler = helpFactor;
        }
    };

    int32_t level = 0;
    int32_t levelBlocksInThisLevel = 0;
    int32_t totalLevelBlocksSoFar = 0;
    std::vector<Probability> probabilityList;

    int32_t Level() const { return level; }
    int32_t LevelBlocksInThisLevel() const { return levelBlocksInThisLevel; }
    int32_t TotalLevelBlocksSoFar() const { return totalLevelBlocksSoFar; }
    const std::vector<Probability>& ProbabilityList() const { return probabilityList; }
};

struct LevelBlockTierBucketData {
    std::vector<LevelBlockTierBucket> buckets;

    const std::vector<LevelBlockTierBucket>& getBuckets() const { return buckets; }
    /// Levels beyond the table reuse its last bucket; an empty table gives an empty bucket.
    const LevelBlockTierBucket& GetBucketAtLevel(int32_t level) const;
    int32_t GetDesiredLevelBlocksCountAt(int32_t level) const;
    bool IsExceedMaxLevel(int32_t level) const;
    /// Tier weights for the level with the help for the player's recent reach (not normalised).
    Trevik::Utils::SerializableDictionary<const TierType*, float> GetPossibleTiers(
        int32_t levelToPlay, int32_t lastTimeReachedLevelBlocks) const;
};

/// The level blocks the recent runs reached on average (their distances summed over three runs),
/// for the help. A sum beyond what an int holds (a huge or broken stored distance) counts as the
/// farthest reach, and one that is not a number as none.
int32_t ReachedLevelBlocks(double recentDistanceSum, double blockDepth);

class StaticLevelBlockBucketManager {
public:
    /// Float lookup of remote configuration; the app sets it before the start-up check runs.
    using RemoteFloatLookup = std::function<std::optional<float>(const std::string& key)>;
    static constexpr float kDefaultHelpFactor = 15.0f;

    static float helpFactorValue();
    static bool loaded();
    /// Forces the one-time initialisation (reads "HelpFactor" from remote configuration).
    static void Check();
    static void SetRemoteLookup(RemoteFloatLookup lookup);
    /// Back to the state before the first initialisation (for tests and content reloads).
    static void Reset();
};
