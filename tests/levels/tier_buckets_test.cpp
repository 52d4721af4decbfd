/*
 * Checks how help shifts a level's tier weights, how many blocks a level gets, and how summed
 * distances become a block count. Each fixture test builds its own three-bucket table and queries
 * it by level and reached blocks. The help factor is static state in
 * StaticLevelBlockBucketManager, so SetUp and TearDown reset it around every fixture test.
 */
#include "levels/tier_buckets.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
// Entries keep the addresses of easy and hard, and results are looked up by them, so a copy of
// this struct would still point into the original.
struct BucketTable {
    TierType easy{"easy"}, hard{"hard"};
    LevelBlockTierBucketData data;
    BucketTable() {
        // Buckets of 3, 4 and 5 blocks; only bucket 1 carries help.
        int total = 0;
        for (int i = 0; i < 3; ++i) {
            LevelBlockTierBucket bucket;
            bucket.level = i;
            bucket.levelBlocksInThisLevel = 3 + i;
            total += bucket.levelBlocksInThisLevel;
            // Running totals are 3, 7 and 12; the 7 is where the help range of bucket 1 ends.
            bucket.totalLevelBlocksSoFar = total;
            LevelBlockTierBucket::Probability easyEntry, hardEntry;
            easyEntry.SetInfo(&easy, 70.0f - 10 * i, i == 1 ? 1.0f : 0.0f);
            hardEntry.SetInfo(&hard, 30.0f + 10 * i, i == 1 ? -0.5f : 0.0f);
            bucket.probabilityList = {easyEntry, hardEntry};
            data.buckets.push_back(bucket);
        }
    }
};
class TierBuckets : public ::testing::Test {
protected:
    void SetUp() override { StaticLevelBlockBucketManager::Reset(); }
    void TearDown() override {
        // A test's lookup may capture its locals by reference, so it is dropped here before
        // anything can call it again.
        StaticLevelBlockBucketManager::SetRemoteLookup(nullptr);
        StaticLevelBlockBucketManager::Reset();
    }
    BucketTable t;
};
}  // namespace

TEST_F(TierBuckets, HelpFadesWithRecentReach) {
    struct Case {
        int reached;
        float help;
    };
    // Threshold 0.5 * 4 + 3 = 5; help range ends at 7 blocks.
    for (const Case& c : {Case{0, 15}, Case{4, 15}, Case{5, 2}, Case{6, 1}, Case{7, 0}, Case{9, 0}}) {
        // Below 5 the full 15 applies: easy 60 + 15 = 75, hard 40 - 7.5 = 32.5. From 5 on, help is
        // the blocks left until 7, so 5 gives 2.
        const auto tiers = t.data.GetPossibleTiers(1, c.reached);
        EXPECT_FLOAT_EQ(tiers.at(&t.easy), 60 + c.help) << c.reached;
        EXPECT_FLOAT_EQ(tiers.at(&t.hard), 40 - 0.5f * c.help) << c.reached;
        EXPECT_EQ(tiers.Keys(), (std::vector<const TierType*>{&t.easy, &t.hard}));
    }
    // Buckets without scalers keep their authored weights whatever the help.
    EXPECT_FLOAT_EQ(t.data.GetPossibleTiers(0, 0).at(&t.easy), 70);
}

TEST_F(TierBuckets, LevelsBeyondTheTableUseTheLastBucket) {
    EXPECT_EQ(t.data.GetDesiredLevelBlocksCountAt(40), 5);
    EXPECT_FLOAT_EQ(t.data.GetPossibleTiers(40, 9).at(&t.hard), 50);
    EXPECT_FALSE(t.data.IsExceedMaxLevel(1));
    // The last index, 2, already counts as exceeding although it has a bucket of its own.
    EXPECT_TRUE(t.data.IsExceedMaxLevel(2));
    EXPECT_TRUE(t.data.IsExceedMaxLevel(3));
    EXPECT_EQ(t.data.GetDesiredLevelBlocksCountAt(-3), 3);
}

TEST_F(TierBuckets, RemoteHelpFactorReplacesTheDefaultOnce) {
    int asked = 0;
    StaticLevelBlockBucketManager::SetRemoteLookup([&](const std::string& key) -> std::optional<float> {
        ++asked;
        EXPECT_EQ(key, "HelpFactor");
        return 4.0f;
    });
    EXPECT_FALSE(StaticLevelBlockBucketManager::loaded());
    StaticLevelBlockBucketManager::Check();
    EXPECT_TRUE(StaticLevelBlockBucketManager::loaded());
    // 60 + 4 * 1 = 64, where the default would give 75.
    EXPECT_FLOAT_EQ(t.data.GetPossibleTiers(1, 0).at(&t.easy), 64);
    StaticLevelBlockBucketManager::Check();
    EXPECT_EQ(asked, 1);

    StaticLevelBlockBucketManager::Reset();
    StaticLevelBlockBucketManager::SetRemoteLookup([](const std::string&) { return std::optional<float>{}; });
    EXPECT_FLOAT_EQ(StaticLevelBlockBucketManager::helpFactorValue(), 15);
}

TEST_F(TierBuckets, TablesWithoutHelpOrBucketsDoNotFail) {
    LevelBlockTierBucketData empty;
    EXPECT_EQ(empty.GetDesiredLevelBlocksCountAt(3), 0);
    EXPECT_EQ(empty.GetPossibleTiers(0, 0).Count(), 0u);
    // With every scaler at 0 the full help adds nothing, so the authored 60 stays.
    for (auto& bucket : t.data.buckets)
        for (auto& entry : bucket.probabilityList) entry.helpFactorScaler = 0;
    EXPECT_FLOAT_EQ(t.data.GetPossibleTiers(1, 0).at(&t.easy), 60);
}

// The recent runs' reach, from distances summed over three runs: whatever the stored distances
// hold, a sound count of blocks (the cast of an out-of-range sum would be undefined).
TEST(ReachedLevelBlocks, AnySumGivesACountInRange) {
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    struct Case {
        double sum;
        int32_t blocks;
    };
    // Three runs of 30 per block make 90 the divisor, and fractions are cut off: 89.9 gives 0.
    // 2e11 / 90 is about 2.22e9, above the int32_t maximum, so it is clamped; negative sums and
    // NaN give 0.
    for (const Case& c : {Case{0, 0}, Case{89.9, 0}, Case{90, 1}, Case{2700, 30}, Case{-500, 0},
                          Case{3.0 * 30 * kMost, kMost}, Case{2e11, kMost}, Case{1e300, kMost},
                          Case{std::numeric_limits<double>::infinity(), kMost},
                          Case{std::numeric_limits<double>::quiet_NaN(), 0}})
        EXPECT_EQ(ReachedLevelBlocks(c.sum, 30.0), c.blocks) << c.sum;
}
