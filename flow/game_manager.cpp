/*
 * Moves a run between running, paused and ended by setting the run state and time scale and
 * raising the wired events. Starting or restarting hands the rule a callback, which ends the run
 * when its condition is met.
 */
#include "flow/game_manager.h"

#include "flow/time_scale_controller.h"
#include "foundation/logger.h"
#include "platform/time.h"

namespace {
void RaiseIfSet(GameEvent* e) {
    if (e) e->Raise();
}
}  // namespace

void GameManager::StartGame() {
    RestartGame();
    SetRunState(RunState::Running);
    RaiseIfSet(gameReadyEvent);
}

void GameManager::RestartGame() {
    if (gameRule) gameRule->Initilise([this] { OnGameRuleConditionMet(); });
}

void GameManager::PauseGame() {
    // Cancelled first, so a resume ramp still under way cannot lift the time scale from 0 again.
    StaticTimeScaleController::CancelTimeUpdate();
    engine::Time::setTimeScale(0);
    SetRunState(RunState::Paused);
    Logger::Log("Run paused: time scale 0");
}

void GameManager::ResumeDelayGame() {
    SetRunState(RunState::Running);
    RaiseIfSet(gameRunningEvent);
    RaiseIfSet(showGameMenuScreen);
    // The slow scale is set before the ramp to normal speed is requested below.
    engine::Time::setTimeScale(kResumeTimeScale);
    Logger::Log("Run resumes in slow motion: time scale 0.3 ramping to 1");
    if (resumeBackingMusic) resumeBackingMusic(1.0f);
    StaticTimeScaleController::UpdateTimeScale(this, 1.0f, true);
}

void GameManager::Resume() {
    engine::Time::setTimeScale(1);
    SetRunState(RunState::Running);
}

void GameManager::OnGameRuleConditionMet() {
    SetRunState(RunState::Ended);
    const GameSessionData* record = sessionData ? sessionData->GameSession() : nullptr;
    const int32_t revived = record ? record->revived : 0;
    // With 4 revives used another is offered; with 5 the end screen shows. A missing session
    // record counts as 0.
    if (revived >= kMaxRevives) {
        RaiseIfSet(showEndGameEvent);
    } else {
        RaiseIfSet(showReviveEvent);
    }
    RaiseIfSet(gameOverEvent);
}
