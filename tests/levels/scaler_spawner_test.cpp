/*
 * Runs the scaler together with a real level manager in a headless engine, to check what happens
 * when a run starts and the runner crosses into further levels. StartRun has to come first, as it
 * builds the opening level; each OnNextLevelSpawnerHit then stands for one crossing, updating the
 * scaler's counters and making the manager build more. A stub generator fixes the segment counts,
 * so the sums can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "levels/scaler/level_scaler.h"
#include "levels/scaler/world_unlocks.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "support/save_store_fixture.h"

namespace {

/// Levels whose segment counts follow a list, one entry per generated level.
class CountingGenerator : public LevelGenerator {
public:
    std::vector<int> counts;
    // Generate is const, so the position in the list has to be mutable. Past the end of the list a
    // level gets one segment.
    mutable size_t next = 0;
    void Generate(const LevelDescription&, std::vector<LevelSegment>& out) const override {
        out.clear();
        out.resize(static_cast<size_t>(next < counts.size() ? counts[next] : 1));
        ++next;
    }
};

class ScalerSpawnerTest : public ::testing::Test {
    TempPreferences prefs_;  // first: in place before SetUp, gone after TearDown

protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Engine::ResetWorld();
        engine::Preferences::ResetForTests();
        backend = engine::CreateHeadlessBackend();
        // The engine keeps using the backend it is given, so the backend is made first; the
        // members' order also destroys it last.
        eng = std::make_unique<engine::Engine>(*backend);
        engine::SceneManager::Register("Run", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Run");
        manager = engine::CreateObject("Levels")->AddComponent<LevelManager>();
        manager->levelSettings.levelGenerator = &generator;
        manager->targetObject = engine::CreateObject("Runner")->transform();
        unlocks.levelUnlockValues = {{1, 0}, {2, 0}};
        unlocks.allWorldTypes = {&a, &b};
        scaler.levelManager = manager;
        scaler.levelUnlockData = &unlocks;
    }
    void TearDown() override {
        // The world goes while the engine, the generator and the unlock table its components point
        // at are still alive.
        engine::Engine::ResetWorld();
        eng.reset();
        engine::Preferences::ResetForTests();
    }
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> eng;
    CountingGenerator generator;
    LevelManager* manager = nullptr;
    SO_WorldDataTypes a{"a", 1, ""}, b{"b", 2, ""};
    LevelUnlockGoogleData unlocks;
    LevelScaler scaler;
};

TEST_F(ScalerSpawnerTest, SegmentsAreCountedFromTheOldestLiveLevel) {
    generator.counts = {8, 10, 9, 7};
    scaler.StartRun();
    std::vector<int32_t> recorded;
    for (int i = 0; i < 3; ++i) {
        scaler.OnNextLevelSpawnerHit();
        recorded.push_back(scaler.recordedSegmentsCount);
    }
    // Each crossing adds the segments of the oldest live level before the new level is built. That
    // level holds 8 at the first two crossings; the second retires it, so the third adds 10: 8,
    // 16, 26. Counting after the build would give 18 at the second.
    EXPECT_EQ(recorded, (std::vector<int32_t>{8, 16, 26}));
    // The opening level counts as one, and each of the three crossings adds another.
    EXPECT_EQ(scaler.numOfPastLevels, 4);
}

TEST_F(ScalerSpawnerTest, ANewWorldIsStartedThenMarkedSeenAtItsFirstCrossing) {
    scaler.StartRun();
    EXPECT_EQ(manager->currentWorld, &a);
    // Starting in a world doesn't mark it as seen, so a run that ends before its first crossing
    // would begin in a again.
    EXPECT_FALSE(engine::Preferences::HasKey("WorldSeen_1"));
    scaler.OnNextLevelSpawnerHit();
    EXPECT_EQ(engine::Preferences::GetInt("WorldSeen_1"), 1);
    EXPECT_EQ(scaler.GetStartingWorld(), &b);
}

TEST_F(ScalerSpawnerTest, FirstCrossingOfATutorialPreparesLevelZeroAndThePortalWorld) {
    LevelDescription tutorial;
    scaler.tutorial = &tutorial;
    scaler.tutorialLevelCompleted = [] { return false; };
    scaler.StartRun();
    scaler.OnNextLevelSpawnerHit();
    // The tutorial has no theme of its own: only the world behind its portal is built.
    ASSERT_NE(manager->newThemeNextLevel, nullptr);
    EXPECT_EQ(manager->newThemeNextLevel->registeredDescription.Theme, &a);
    // A tutorial start leaves the count at 0, unlike a normal start, so the first crossing brings
    // it to 1.
    EXPECT_EQ(scaler.numOfPastLevels, 1);
}

}  // namespace
