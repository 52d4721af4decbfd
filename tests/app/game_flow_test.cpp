// The whole flow in the headless engine with the game's own scenes: start-up, the title with the
// run scene loaded underneath, the slide into the run, a pause, the slow-motion resume, a hard
// hit, the revive offer running out, the game over and the way back to the title.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/program_start.h"
#include "app_fixture.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "programs/game/input_script.h"

namespace {

class GameFlowTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RecordScenes(log);
        RecordRaises(log, "event:");
        eng->AddEventSource([this](int64_t frame, std::vector<engine::InputEvent>& events) {
            for (auto& p : players) p->Feed(frame, events);
        });
    }

    /// Taps the control with this id on the next frame, through the scripted input.
    void Press(const std::string& id) {
        std::vector<ScriptAction> actions;
        std::string error;
        const std::string line = std::to_string(engine::Time::frameCount() + 1) + " press " + id;
        ASSERT_TRUE(ParseInputScript(line, "test", actions, error)) << error;
        players.push_back(std::make_unique<InputScriptPlayer>(std::move(actions)));
    }
    bool Seen(const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
    static bool ControlShown(const char* id) { return engine::UiSystem::FindControl(id) != nullptr; }

    std::vector<std::string> log;
    std::vector<std::unique_ptr<InputScriptPlayer>> players;
};

/// True when `expected` appears in `log` in this order (other entries may come in between).
::testing::AssertionResult InOrder(const std::vector<std::string>& log,
                                   const std::vector<std::string>& expected) {
    auto it = log.begin();
    for (const auto& e : expected) {
        it = std::find(it, log.end(), e);
        if (it == log.end()) {
            std::string all;
            for (const auto& l : log) all += "  " + l + "\n";
            return ::testing::AssertionFailure() << "missing or out of order: " << e << "\nlog:\n" << all;
        }
        ++it;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(GameFlowTest, BootToRunAndBackToTheTitle) {
    GameProgram::Start();
    ASSERT_TRUE(RunUntil([] { return ControlShown("play"); }, 60 * 20));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Title");
    ASSERT_TRUE(RunUntil([this] { return Seen("load:Game"); }, 60));

    Press("play");
    ASSERT_TRUE(RunUntil([this] { return Seen("event:GameReadyEvent"); }, 60 * 5));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
    EXPECT_EQ(CurrentRunState(), RunState::Running);

    ASSERT_TRUE(RunUntil([] { return ControlShown("pause"); }, 60 * 3));
    RunFrames(30);
    Press("pause");
    ASSERT_TRUE(RunUntil([] { return CurrentRunState() == RunState::Paused; }, 10));
    RunFrames(30);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    ASSERT_TRUE(RunUntil([] { return ControlShown("resume"); }, 10));
    Press("resume");
    ASSERT_TRUE(RunUntil([] { return CurrentRunState() == RunState::Running; }, 10));
    std::vector<float> ramp{engine::Time::timeScale()};
    for (int i = 0; i < 600 && engine::Time::timeScale() < 1.0f; ++i) {
        eng->Frame();
        ramp.push_back(engine::Time::timeScale());
    }
    EXPECT_FLOAT_EQ(ramp.front(), 0.3f);
    EXPECT_TRUE(std::is_sorted(ramp.begin(), ramp.end()));
    EXPECT_EQ(ramp.back(), 1.0f);
    EXPECT_GT(ramp.size(), 60u);  // a slow-motion stretch, not a jump
    EXPECT_NEAR(engine::Time::fixedDeltaTime(), 0.03f, 0.001f);

    // The crash: the revive offer, left to run out, then the game over and its continue.
    SharedAssets::Event(SharedNames::OnHardHit).Raise();
    EXPECT_EQ(CurrentRunState(), RunState::Ended);
    ASSERT_TRUE(RunUntil([] { return ControlShown("revive-gems"); }, 60));
    ASSERT_TRUE(RunUntil([] { return ControlShown("gameover-continue"); }, 60 * 15));
    const size_t atGameOver = log.size();
    Press("gameover-continue");
    ASSERT_TRUE(RunUntil(
        [&] {
            return std::find(log.begin() + static_cast<ptrdiff_t>(atGameOver), log.end(), "load:Title") !=
                   log.end();
        },
        60 * 10));

    EXPECT_TRUE(InOrder(
        log,
        {"load:Initial", "load:Title", "activate:Title", "load:Game", "activate:Game", "event:StartGameEvent",
         "event:GameInitializeEvent", "event:GameReadyEvent", "event:PauseGameEvent", "event:ResumeGameEvent",
         "event:GameRunningEvent", "event:OnHardHit", "event:ShowReviveEvent", "event:GameOverEvent",
         "event:ReviveGameOverEvent", "event:OnEndgameShown", "event:QuitGameEvent", "load:Title"}));
    EXPECT_TRUE(Seen("unload:Initial"));
    EXPECT_TRUE(Seen("unload:Title"));  // after the slide
    // The title loads a fresh run scene underneath once it is back.
    ASSERT_TRUE(RunUntil([this] { return std::count(log.begin(), log.end(), "load:Game") == 2; }, 60 * 5));
    EXPECT_TRUE(StaticSceneManager::launchedInTitle);
    EXPECT_TRUE(errors.empty()) << errors.front();
}
