// The run's screens as the run scene wires them: a crash into an obstacle, the revive offer paid
// with gems or a video, the run going on past the obstacle in slow motion, and the game over that
// pays its bonus, records the run and goes back to the title.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/program_start.h"
#include "app/run_assets.h"
#include "app_fixture.h"
#include "economy/static_consumable_game_data.h"
#include "flow/game_session_manager.h"
#include "platform/ad_service.h"
#include "platform/ads.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "programs/game/input_script.h"
#include "runner/runner_layers.h"

namespace {

class RunScreensFlowTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RecordRaises(raised);
        engine::ConfigureStandInVideos({});
        // Videos through the ads wrapper: ready at once, one second long, watched.
        engine::AdScript videos;
        videos.showSeconds = 1;
        engine::SetAdScript(videos);
        eng->AddEventSource([this](int64_t frame, std::vector<engine::InputEvent>& events) {
            for (auto& p : players) p->Feed(frame, events);
        });
        GameProgram::Start("Game");
        ASSERT_TRUE(RunUntil([] { return CurrentRunState() == RunState::Running; }, 60 * 5));
        runner = engine::SceneManager::GetActiveScene()->Find("Runner");
        ASSERT_NE(runner, nullptr);
        RunFrames(30);
    }
    void TearDown() override {
        engine::ConfigureStandInVideos({});
        engine::SetAdScript({});
        AppTest::TearDown();
    }

    void Press(const std::string& id) {
        std::vector<ScriptAction> actions;
        std::string error;
        ASSERT_TRUE(ParseInputScript(std::to_string(engine::Time::frameCount() + 1) + " press " + id, "test",
                                     actions, error))
            << error;
        players.push_back(std::make_unique<InputScriptPlayer>(std::move(actions)));
    }
    static bool Shown(const char* id) { return engine::UiSystem::FindControl(id) != nullptr; }
    int Raised(const std::string& name) const {
        return static_cast<int>(std::count(raised.begin(), raised.end(), name));
    }
    /// A wall across the runner's lane a little ahead: running into it is a crash.
    engine::GameObject* PlaceWall(float ahead) {
        auto* obj = engine::CreateObject("Test_Wall");
        obj->layer = RunnerLayers{}.obstacle;
        const engine::Vec3 p = runner->transform()->position();
        obj->transform()->setPosition({p.x, 1.0f, p.z + ahead});
        obj->AddComponent<engine::BoxCollider>()->setSize(engine::Vec3(1.5f, 2.0f, 0.5f));
        engine::Physics::Step(0.0f);
        return obj;
    }
    /// Runs into a wall and waits for the revive offer.
    void CrashAndWaitForTheOffer() {
        wallZ = runner->transform()->position().z + 4;
        PlaceWall(4);
        ASSERT_TRUE(RunUntil([this] { return Raised("OnHardHit") == 1; }, 120)) << "no crash";
        ASSERT_TRUE(RunUntil([] { return Shown("revive-gems"); }, 60));
    }
    static int32_t Balance() { return StaticConsumableGameData::localData().currentHardCurrency; }
    /// After a revive: play restarts slowly, and the runner runs on past the wall with no new crash.
    void ExpectTheRunGoesOnPastTheWall() {
        EXPECT_EQ(Raised("PlayerRevived"), 1);
        ASSERT_TRUE(RunUntil([] { return CurrentRunState() == RunState::Running; }, 10));
        EXPECT_LT(engine::Time::timeScale(), 1.0f) << "slow motion";
        RunFrames(60 * 4);
        EXPECT_EQ(Raised("OnHardHit"), 1) << "the wall was cleared";
        EXPECT_GT(runner->transform()->position().z, wallZ + 5);
        EXPECT_EQ(RunAssets::Session().GameSession()->revived, 1);
        EXPECT_EQ(CurrentRunState(), RunState::Running);
    }

    std::vector<std::string> raised;
    std::vector<std::unique_ptr<InputScriptPlayer>> players;
    engine::GameObject* runner = nullptr;
    float wallZ = 0;
};

}  // namespace

TEST_F(RunScreensFlowTest, PayingGemsContinuesTheRunPastTheObstacleInSlowMotion) {
    StaticConsumableGameData::localData().currentHardCurrency = 150;
    CrashAndWaitForTheOffer();
    Press("revive-gems");
    ASSERT_TRUE(RunUntil([this] { return Raised("GameDelayResumeEvent") == 1; }, 10));
    EXPECT_EQ(Balance(), 50);
    ExpectTheRunGoesOnPastTheWall();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RunScreensFlowTest, WatchingTheVideoContinuesTheRun) {
    CrashAndWaitForTheOffer();
    Press("revive-video");
    ASSERT_TRUE(RunUntil([] { return Shown("ad-skip"); }, 30)) << "the video plays";
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ASSERT_TRUE(RunUntil([this] { return Raised("GameDelayResumeEvent") == 1; }, 90));
    EXPECT_FALSE(Shown("ad-skip"));
    ExpectTheRunGoesOnPastTheWall();
}

TEST_F(RunScreensFlowTest, ASkippedVideoLeavesTheOfferRunningAndItEndsInTheGameOver) {
    CrashAndWaitForTheOffer();
    Press("revive-video");
    ASSERT_TRUE(RunUntil([] { return Shown("ad-skip"); }, 30));
    Press("ad-skip");
    ASSERT_TRUE(RunUntil([] { return !Shown("ad-skip"); }, 10));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Raised("PlayerRevived"), 0);
    ASSERT_TRUE(RunUntil([] { return Shown("gameover-continue"); }, 60 * 12));
    EXPECT_EQ(Raised("ReviveGameOverEvent"), 1);
}

TEST_F(RunScreensFlowTest, TheGameOverRecordsTheRunPaysItsBonusAndGoesBackToTheTitle) {
    StaticConsumableGameData::localData().currentHardCurrency = 0;
    // Far enough for the pack's first bonus rows.
    RunAssets::Session().GameSession()->DistanceTravelled = 5200;
    CrashAndWaitForTheOffer();
    const int32_t score = RunAssets::Session().GameSession()->Score;
    ASSERT_GE(score, 5000);
    ASSERT_TRUE(RunUntil([] { return Shown("gameover-continue"); }, 60 * 15));
    EXPECT_EQ(GameSessionManager::OverallGameSession().Score, score) << "recorded";
    EXPECT_EQ(GameSessionManager::OverallGameSession().PlayTimes, 1);
    EXPECT_EQ(Balance(), 2 + 3) << "the rows of 2,500 and 5,000";
    Press("gameover-continue");
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetSceneByName("Title") != nullptr; }, 60 * 3));
    EXPECT_EQ(Raised("QuitGameEvent"), 1);
    EXPECT_EQ(Raised("OnEndgameShown"), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}
