/*
 * Checks the rules that decide what the next level holds: the gem position, the conditions of
 * bespoke levels, the unlocked worlds, the rhythm of portals and power-ups, and the runner's
 * speed. The gem and condition tests feed tables of numbers to plain functions. The others share a
 * fixture that points one scaler at its own unlock table, gem gaps, speed and pet count; a test
 * sets the scaler's counters and reads what the next call returns. Seen worlds live in the
 * preference store, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <limits>

#include "level_test_world.h"
#include "levels/scaler/bespoke_ux_checker.h"
#include "levels/scaler/gem_walk.h"
#include "levels/scaler/level_scaler.h"
#include "levels/scaler/world_unlocks.h"
#include "platform/preferences.h"
#include "support/save_store_fixture.h"

namespace {

constexpr int32_t kNoGem = std::numeric_limits<int32_t>::max();

struct GemCase {
    std::vector<int32_t> gaps;
    int32_t passed;
    int32_t expected;
};

class GemWalkTest : public ::testing::TestWithParam<GemCase> {};

TEST_P(GemWalkTest, NextGemFromSegmentsPassed) {
    LogCapture log;
    const auto& c = GetParam();
    EXPECT_EQ(NextGemAtSegment(c.gaps, c.passed), c.expected);
    // A gap list that can't be walked must log exactly one error besides giving the sentinel, and
    // a usable list must log none.
    EXPECT_EQ(log.Errors(), c.expected == kNoGem ? 1 : 0);
}

// Gaps add up from the start and the last one repeats. With {5, 10} gems lie at 5, 15, 25 and so
// on, so after 12 segments the next one, at 15, is 3 away. An empty list has nothing to repeat,
// and a last gap of 0 or -2 can't get from 5 past 20, so those walks have to end with kNoGem.
INSTANTIATE_TEST_SUITE_P(Gaps, GemWalkTest,
                         ::testing::Values(GemCase{{5, 10}, 12, 3}, GemCase{{5, 10}, 0, 5},
                                           GemCase{{5, 10}, 40, 5},  // 5, 15, 25, 35, 45
                                           GemCase{{}, 3, kNoGem}, GemCase{{5, 0}, 20, kNoGem},
                                           GemCase{{5, -2}, 20, kNoGem}));

TEST(BespokeChecker, ConditionKinds) {
    // The Every and On rows fit a test of plays + 1, the play about to begin: 2 plays with n = 3
    // is met, and so is 3 plays with n = 4. The After rows compare the count itself, so 3 plays
    // meet n = 3. Every with n = 0 must come out as not met, without a remainder by zero.
    struct Case {
        const char* kind;
        int32_t n, plays;
        bool met;
    } cases[] = {{"AfterNTotalPlays", 3, 3, true}, {"AfterNTotalLevels", 3, 2, false},
                 {"EveryNTotalPlays", 3, 2, true}, {"EveryNTotalLevels", 0, 2, false},
                 {"OnNTotalPlays", 4, 3, true},    {"OnNTotalLevels", 4, 4, false}};
    for (const auto& c : cases) {
        BespokeUXCondition condition{c.kind, c.n};
        auto checker = BespokeUXConditionChecker::Make(condition);
        ASSERT_TRUE(checker) << c.kind;
        EXPECT_EQ(checker->IsMet(c.plays), c.met) << c.kind << " n=" << c.n << " plays=" << c.plays;
    }
    EXPECT_FALSE(BespokeUXConditionChecker::Make(BespokeUXCondition{"Nonsense", 1}));
}

class ScalerTest : public ::testing::Test {
    TempPreferences prefs_;  // first: in place before SetUp, gone after TearDown

protected:
    void SetUp() override {
        engine::Preferences::ResetForTests();
        // Each pair is a world's number and the pets it needs: two pets open a and b, a third
        // opens c.
        unlocks.levelUnlockValues = {{1, 0}, {2, 0}, {3, 3}};
        unlocks.allWorldTypes = {&a, &b, &c};
        scaler.levelUnlockData = &unlocks;
        scaler.ownedPets = [this] { return pets; };
        scaler.gemPickupTiers = &gems;
        scaler.runnerSpeed = &speed;
    }
    void TearDown() override { engine::Preferences::ResetForTests(); }
    SO_WorldDataTypes a{"a", 1, ""}, b{"b", 2, ""}, c{"c", 3, ""};
    LevelUnlockGoogleData unlocks;
    std::vector<int32_t> gems{5, 10};
    FloatVariable speed{10.0f};
    int pets = 2;
    LevelScaler scaler;
};

TEST_F(ScalerTest, WorldsUnlockWithPets) {
    EXPECT_EQ(GetAllAvailableWorldTypes(unlocks, 2).size(), 2u);
    EXPECT_EQ(GetAllAvailableWorldTypes(unlocks, 3).size(), 3u);
    EXPECT_EQ(GetUnseenUnlockedWorld(unlocks, 2), &a);
    MarkSeen(1);
    EXPECT_EQ(GetUnseenUnlockedWorld(unlocks, 2), &b);
    MarkSeen(2);
    EXPECT_EQ(GetUnseenUnlockedWorld(unlocks, 2), nullptr);
    EXPECT_EQ(GetUnseenUnlockedWorld(unlocks, 3), &c);
    // With two pets and a excluded, b is the one candidate left, so the random pick has a fixed
    // answer.
    EXPECT_EQ(scaler.GetRandomAvailableWorld(&a), &b);
}

TEST_F(ScalerTest, PortalsPowerUpsAndGems) {
    for (int32_t level = 0; level < 9; ++level) {
        scaler.numOfPastLevels = level;
        const auto description = scaler.ScaleLevel(&a);
        EXPECT_EQ(description.PortalTo != nullptr, level % 3 == 2) << level;
        if (description.PortalTo) {
            EXPECT_EQ(description.PortalTo, &b);
        }
        EXPECT_EQ(description.HasPowerup, level % 3 == 1) << level;
    }
    scaler.recordedSegmentsCount = 12;
    // The gem is counted from recordedSegmentsCount: 5 + 10 - 12 = 3.
    EXPECT_EQ(scaler.ScaleLevel(&a).GemAtSegment, 3);
    // The loop left numOfPastLevels at 8, where 8 % 3 == 2 would give a portal, but without a
    // world there must be none.
    EXPECT_EQ(scaler.ScaleLevel(nullptr).PortalTo, nullptr);
}

TEST_F(ScalerTest, SpeedGrowsFromMinLevelTwicePerCrossing) {
    scaler.numOfPastLevels = 3;
    scaler.ScaleLevel(&a);
    EXPECT_FLOAT_EQ(speed.RuntimeValue, 10.0f);
    // From four past levels on, each ScaleLevel call multiplies the speed by 1.15, even a call
    // with no world: 10 becomes 11.5, then 13.225. The next step would pass 15, where the speed
    // stops.
    scaler.numOfPastLevels = 4;
    scaler.ScaleLevel(&a);
    scaler.ScaleLevel(nullptr);
    EXPECT_NEAR(speed.RuntimeValue, 10.0f * 1.15f * 1.15f, 1e-4);
    for (int i = 0; i < 10; ++i) scaler.ScaleLevel(&a);
    EXPECT_FLOAT_EQ(speed.RuntimeValue, 15.0f);
}

TEST_F(ScalerTest, TutorialRunUsesACopyWithThePortal) {
    LevelDescription tutorial;
    tutorial.NumLevelBlocks = 2;
    scaler.tutorial = &tutorial;
    scaler.tutorialLevelCompleted = [] { return false; };
    scaler.StartRun();
    EXPECT_EQ(scaler.numOfPastLevels, 0);
    EXPECT_EQ(scaler.StartDescription().PortalTo, &a);
    EXPECT_EQ(scaler.StartDescription().NumLevelBlocks, 2);
    // The portal is set on the scaler's own copy; writing it to the shared tutorial would carry it
    // into later runs.
    EXPECT_EQ(tutorial.PortalTo, nullptr);
}

TEST_F(ScalerTest, FirstLoadedBespokeWins) {
    LogCapture log;
    LevelBlock first, second;
    std::vector<BespokeUX> bespoke{{"empty", {}, &first},
                                   {"no_block", {{"AfterNTotalPlays", 0}}, nullptr},
                                   {"one", {{"AfterNTotalPlays", 1}}, &first},
                                   {"two", {{"AfterNTotalPlays", 0}}, &second}};
    scaler.bespokeUXs = &bespoke;
    scaler.playTimes = [] { return 1; };
    scaler.LoadBespokeUXs();
    EXPECT_EQ(log.Count("BespokeUX condition is empty empty"), 1);
    EXPECT_EQ(log.Count("BespokeUX trigger doesn't have linked story beat no_block"), 1);
    // One play meets both "one" and "two", and the earlier entry wins. At zero plays only "two" is
    // met; the count is read at each search, so no reload is needed.
    EXPECT_EQ(scaler.FindBestMatchedBespokeUXLevelBock(), &first);
    scaler.playTimes = [] { return 0; };
    EXPECT_EQ(scaler.FindBestMatchedBespokeUXLevelBock(), &second);
}

}  // namespace
