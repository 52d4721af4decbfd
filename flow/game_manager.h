#pragma once
// The run's flow controller: starts a run, pauses and resumes it, and turns the rule's end
// condition into the revive offer or the game-over screen. All operations are responses the run
// scene wires to events and controls.
#include "flow/game_play_session.h"
#include "flow/game_rule.h"
#include "flow/run_state.h"
#include "foundation/game_event.h"
#include "platform/scene.h"

class GameManager : public engine::Component {
public:
    GamePlaySession* sessionData = nullptr;
    GameEvent* gameReadyEvent = nullptr;
    GameEvent* gameRunningEvent = nullptr;
    GameEvent* gameOverEvent = nullptr;
    GameEvent* showEndGameEvent = nullptr;
    GameEvent* showReviveEvent = nullptr;
    GameEvent* showGameMenuScreen = nullptr;
    BaseGameRule* gameRule = nullptr;

    /// Revives a run may have; the loss after the last one goes straight to game over.
    static constexpr int32_t kMaxRevives = 5;
    static constexpr float kResumeTimeScale = 0.3f;

    void StartGame();
    void RestartGame();
    void PauseGame();
    void ResumeDelayGame();
    void Resume();
    void OnGameRuleConditionMet();

    /// Where the backing music ramps back in on resume (the sound system sets it when it exists).
    std::function<void(float seconds)> resumeBackingMusic;
};
