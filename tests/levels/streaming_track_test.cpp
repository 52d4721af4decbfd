/*
 * Runs the whole track over the game's own level content, to check that crossing after crossing
 * builds, retires and swaps levels without logging an error. Each round raises the spawner event
 * as a crossing would, passes any portal at once, then moves the runner frame by frame to the
 * start of the newest level. The shared variables, session, preferences and world outlast a single
 * test, so the fixture resets them before and after.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "flow/game_session_manager.h"
#include "foundation/save_data_manager.h"
#include "foundation/shared_assets.h"
#include "level_test_world.h"
#include "levels/level_content.h"
#include "levels/streaming/streaming_events.h"
#include "levels/streaming/track_builder.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "support/save_store_fixture.h"

namespace {

/// The run's track over the game's own content, in a headless engine.
class TrackTest : public ::testing::Test {
    TempPreferences prefs_;  // first: in place before SetUp, gone after TearDown

protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Engine::ResetWorld();
        engine::Preferences::ResetForTests();
        GameSessionManager::ResetForTests();
        SharedAssets::ResetVariables();
        backend = engine::CreateHeadlessBackend();
        eng = std::make_unique<engine::Engine>(*backend);
        // A fixed seed makes the random choices repeat from run to run, so a failure can be
        // reproduced.
        engine::Random::InitState(7);
        engine::SceneManager::Register("Run", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Run");
        scene = engine::SceneManager::GetActiveScene();
        runner = engine::CreateObject("Runner")->transform();
        observer = GameEvent::AddRaiseObserver([this](const std::string& name) { ++raised[name]; });
    }
    void TearDown() override {
        GameEvent::RemoveRaiseObserver(observer);
        engine::Engine::ResetWorld();
        eng.reset();
        engine::Preferences::ResetForTests();
        GameSessionManager::ResetForTests();
        SharedAssets::ResetVariables();
    }

    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> eng;
    engine::Scene* scene = nullptr;
    engine::Transform* runner = nullptr;
    std::map<std::string, int> raised;
    int observer = 0;
};

TEST_F(TrackTest, SpawnerCrossingsKeepTheTrackGoingWithoutErrors) {
    // Capture starts before the track is created, so errors logged while it is being built count
    // too.
    LogCapture log;
    const LevelContent& content = StaticLevelContent();
    TrackSystem* track = CreateTrack(*scene, runner, content);
    track->StartRun();
    eng->Frame();
    ASSERT_EQ(track->levelManager->currentThemeLevels.size(), 1u);
    EXPECT_EQ(raised["OnNewWorldSpawned"], 1);
    EXPECT_EQ(track->scaler.numOfPastLevels, 1);

    float z = 0;
    for (int crossing = 0; crossing < 8; ++crossing) {
        streaming_events::SpawnerHitBySomething().Raise();
        // This is a reference to the manager's own list, so after a portal passage it shows the
        // new world's level and not the levels left behind.
        auto& levels = track->levelManager->currentThemeLevels;
        ASSERT_FALSE(levels.empty());
        EXPECT_LE(levels.size(), 2u);
        EXPECT_GT(levels.back()->TotalSegments(), 0);
        if (LevelManager* manager = track->levelManager; manager->newThemeNextLevel) {
            // Through the portal at once: the portal world's level waits at the origin, where the
            // slide puts the runner down.
            manager->RepositionNewWorld();
            manager->OnPortalHit();
            runner->setPosition({0, 0, 0});
            // The distance starts again with the runner. The new level also starts at 0, so the
            // loop below has nothing to run in this round, and the next crossing follows directly.
            z = 0;
            manager->OnEndSlide();
        }
        // Run to the start of the newest level.
        const float end = levels.back()->transform()->position().z;
        for (; z < end; z += 0.5f) {
            runner->setPosition({0, 0, z});
            eng->Frame();
        }
    }
    // One level from StartRun and one for each of the eight crossings; going through a portal adds
    // none.
    EXPECT_EQ(track->scaler.numOfPastLevels, 9);
    // The run speeds up as the content says, and no further.
    const float speed = SharedAssets::Float(SharedNames::RunnerSpeed).RuntimeValue;
    // The run has to get past the level at which the speed starts to grow, or the speed would
    // still be 10. The small margin above the upper limit allows for float rounding.
    EXPECT_GT(speed, 10.0f);
    EXPECT_LE(speed, 10.0f * content.speedUp.maxTimeScale + 1e-4f);
    EXPECT_EQ(track->scaler.timeScaleSettins.minLevelToStart, content.speedUp.minLevelToStart);
    EXPECT_FLOAT_EQ(track->scaler.timeScaleSettins.timeScaleMultiplier, content.speedUp.timeScaleMultiplier);
    EXPECT_GE(raised["LevelRetired"], 5);
    EXPECT_GE(raised["LevelShown"], 8);
    EXPECT_EQ(log.Errors(), 0);
    // The count above says only that something went wrong; this adds the text of each error to the
    // test's output.
    for (const auto& line : log.lines)
        if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.text;

    track->EndRun();
    eng->Frame();
    eng->Frame();
    // Ending the run must leave no level behind in the manager's list, whichever world the run
    // ended in.
    EXPECT_TRUE(track->levelManager->currentThemeLevels.empty());
}

}  // namespace
