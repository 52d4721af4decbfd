// The run's flow: the lives rule, the revive-or-game-over decision, pausing, and the slow-motion
// ramp back to full speed.
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "flow/game_rule.h"
#include "flow/time_scale_controller.h"
#include "foundation/game_event.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

namespace {

/// A component that only hosts a ramp.
class RampHost : public engine::Component {};

class RunFlowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StaticTimeScaleController::Reset();
        SetRunState(RunState::None);
        engine::SceneManager::Register("Game", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Game");
        auto* obj = engine::CreateObject("GameManager");
        rule = obj->AddComponent<StandardGameRule>();
        rule->avoidCollision = &shield;
        game = obj->AddComponent<GameManager>();
        game->sessionData = &session;
        game->gameReadyEvent = &ready;
        game->gameRunningEvent = &running;
        game->gameOverEvent = &over;
        game->showEndGameEvent = &endGame;
        game->showReviveEvent = &revive;
        game->showGameMenuScreen = &menu;
        game->gameRule = rule;
        observer = GameEvent::AddRaiseObserver([this](const std::string& name) { raised.push_back(name); });
    }
    void TearDown() override {
        GameEvent::RemoveRaiseObserver(observer);
        StaticTimeScaleController::Reset();
        SetRunState(RunState::None);
        EngineTest::TearDown();
    }
    /// Runs frames until the ramp has ended; the time scale of every frame on the way.
    std::vector<float> RunRamp(int maxFrames = 600) {
        std::vector<float> scales;
        for (int i = 0; i < maxFrames && StaticTimeScaleController::IsRamping(); ++i) {
            eng->Frame();
            scales.push_back(engine::Time::timeScale());
        }
        return scales;
    }

    BoolVariable shield{false, "AvoidCollision"};
    GamePlaySession session;
    GameEvent ready{"GameReadyEvent"}, running{"GameRunningEvent"}, over{"GameOverEvent"},
        endGame{"ShowEndGameEvent"}, revive{"ShowReviveEvent"}, menu{"ShowGameMenuScreenEvent"};
    StandardGameRule* rule = nullptr;
    GameManager* game = nullptr;
    std::vector<std::string> raised;
    int observer = 0;
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(RunFlowTest, OneLifeEndsTheRunOnceUnlessShielded) {
    game->StartGame();
    EXPECT_EQ(raised, (Events{"GameReadyEvent"}));
    EXPECT_EQ(rule->currentLive, 1);
    EXPECT_EQ(CurrentRunState(), RunState::Running);

    shield.SetRuntimeValue(true);
    rule->LiveLost();
    EXPECT_EQ(rule->currentLive, 1);
    EXPECT_EQ(raised.size(), 1u);

    shield.SetRuntimeValue(false);
    rule->LiveLost();
    EXPECT_EQ(raised, (Events{"GameReadyEvent", "ShowReviveEvent", "GameOverEvent"}));
    EXPECT_EQ(CurrentRunState(), RunState::Ended);
    // Reported once: later hits before the rule is armed again only lower the count.
    rule->LiveLost();
    EXPECT_EQ(rule->currentLive, -1);
    EXPECT_EQ(raised.size(), 3u);

    // A revive arms the rule again with full lives.
    game->RestartGame();
    EXPECT_EQ(rule->currentLive, 1);
    rule->LiveLost();
    EXPECT_EQ(raised.size(), 5u);
}

TEST_F(RunFlowTest, MoreLivesTakeMoreHits) {
    rule->maxLive = 3;
    game->StartGame();
    rule->LiveLost();
    rule->LiveLost();
    EXPECT_EQ(raised, (Events{"GameReadyEvent"}));
    rule->LiveLost();
    EXPECT_EQ(raised, (Events{"GameReadyEvent", "ShowReviveEvent", "GameOverEvent"}));
}

TEST_F(RunFlowTest, FifthReviveIsTheLast) {
    struct Case {
        int revived;  // -1: no run record yet
        const char* shown;
    };
    for (const Case c : {Case{-1, "ShowReviveEvent"}, Case{0, "ShowReviveEvent"}, Case{4, "ShowReviveEvent"},
                         Case{5, "ShowEndGameEvent"}, Case{6, "ShowEndGameEvent"}}) {
        SCOPED_TRACE(c.revived);
        session = GamePlaySession();
        if (c.revived >= 0) {
            session.StartNewSession();
            session.GameSession()->revived = c.revived;
        }
        raised.clear();
        game->RestartGame();
        rule->LiveLost();
        EXPECT_EQ(raised, (Events{c.shown, "GameOverEvent"}));
    }
}

TEST_F(RunFlowTest, PauseDuringTheRampStopsItAndResumeStartsANewOne) {
    game->StartGame();
    RunFrames(2);
    game->ResumeDelayGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    EXPECT_EQ(raised, (Events{"GameReadyEvent", "GameRunningEvent", "ShowGameMenuScreenEvent"}));
    RunFrames(30);
    const float midway = engine::Time::timeScale();
    EXPECT_GT(midway, 0.3f);
    EXPECT_LT(midway, 1.0f);

    game->PauseGame();
    EXPECT_FALSE(StaticTimeScaleController::IsRamping());
    EXPECT_EQ(CurrentRunState(), RunState::Paused);
    RunFrames(60);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    float music = -1;
    game->resumeBackingMusic = [&music](float seconds) { music = seconds; };
    game->ResumeDelayGame();
    EXPECT_FLOAT_EQ(music, 1.0f);
    EXPECT_EQ(CurrentRunState(), RunState::Running);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);  // from 0.3, not from where it was stopped
    const std::vector<float> scales = RunRamp();
    ASSERT_FALSE(scales.empty());
    EXPECT_LT(scales.front(), 0.31f);
    for (size_t i = 1; i < scales.size(); ++i) EXPECT_GE(scales[i], scales[i - 1]) << i;
    EXPECT_EQ(scales.back(), 1.0f);
    // Scaled frame time stretches a one-second ramp from 0.3 to about 1.7 real seconds.
    EXPECT_NEAR(static_cast<double>(scales.size()) / 60.0, 1.7, 0.15);
    EXPECT_LT(engine::Time::fixedDeltaTime(), 0.03f);
    EXPECT_NEAR(engine::Time::fixedDeltaTime(), 0.03f, 0.001f);
    RunFrames(30);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_NEAR(engine::Time::fixedDeltaTime(), 0.03f, 0.001f);  // not reset after the ramp
}

TEST_F(RunFlowTest, OverridingRampStopsTheOldOne) {
    auto* other = engine::CreateObject("Other")->AddComponent<RampHost>();
    engine::Time::setTimeScale(0.3f);
    StaticTimeScaleController::UpdateTimeScale(game, 2.0f, true);
    RunFrames(5);
    // A ramp without override while one runs is ignored.
    StaticTimeScaleController::UpdateTimeScale(other, 0.01f, false);
    RunFrames(1);
    EXPECT_LT(engine::Time::timeScale(), 1.0f);

    engine::Time::setTimeScale(0.3f);
    StaticTimeScaleController::UpdateTimeScale(other, 100.0f, true);  // very slow
    RunFrames(20);
    EXPECT_TRUE(StaticTimeScaleController::IsRamping());
    EXPECT_LT(engine::Time::timeScale(), 0.31f);  // only the slow ramp moves it

    // Stopping the stored ramp leaves nothing that moves the time scale under a pause.
    StaticTimeScaleController::CancelTimeUpdate();
    engine::Time::setTimeScale(0);
    RunFrames(60);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(RunFlowTest, SetTimeScaleWaitsForTheRampAndAGoneHostEndsIt) {
    auto* hostObj = engine::CreateObject("Host");
    auto* host = hostObj->AddComponent<RampHost>();
    engine::Time::setTimeScale(0.3f);
    StaticTimeScaleController::UpdateTimeScale(host, 1.0f, false);
    RunFrames(2);
    const float before = engine::Time::timeScale();
    StaticTimeScaleController::SetTimeScale(0.7f);  // a ramp runs: ignored
    EXPECT_EQ(engine::Time::timeScale(), before);

    engine::Destroy(hostObj);
    RunFrames(2);
    EXPECT_FALSE(StaticTimeScaleController::IsRamping());
    StaticTimeScaleController::CancelTimeUpdate();  // its host is gone: only forgets it
    StaticTimeScaleController::SetTimeScale(0.7f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.7f);
    // A new ramp may start again, without override.
    StaticTimeScaleController::UpdateTimeScale(game, 0.2f, false);
    EXPECT_TRUE(StaticTimeScaleController::IsRamping());
    RunRamp();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(StaticTimeScaleController::IsRamping());
}
