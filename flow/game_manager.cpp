#include "flow/game_manager.h"

#include <string>

#include "flow/time_scale_controller.h"
#include "foundation/logger.h"
#include "platform/time.h"

namespace {
std::string g_runState = "none";
void RaiseIfSet(GameEvent* e) {
    if (e) e->Raise();
}
}  // namespace

const char* RunStateName() {
    return g_runState.c_str();
}
void SetRunState(const char* state) {
    g_runState = state;
}

void GameManager::StartGame() {
    RestartGame();
    SetRunState("running");
    RaiseIfSet(gameReadyEvent);
}

void GameManager::RestartGame() {
    if (gameRule) gameRule->Initilise([this] { OnGameRuleConditionMet(); });
}

void GameManager::PauseGame() {
    StaticTimeScaleController::CancelTimeUpdate();
    engine::Time::setTimeScale(0);
    SetRunState("paused");
    Logger::Log("Run paused: time scale 0");
}

void GameManager::ResumeDelayGame() {
    SetRunState("running");
    RaiseIfSet(gameRunningEvent);
    RaiseIfSet(showGameMenuScreen);
    engine::Time::setTimeScale(kResumeTimeScale);
    Logger::Log("Run resumes in slow motion: time scale 0.3 ramping to 1");
    if (resumeBackingMusic) resumeBackingMusic(1.0f);
    StaticTimeScaleController::UpdateTimeScale(this, 1.0f, true);
}

void GameManager::Resume() {
    engine::Time::setTimeScale(1);
    SetRunState("running");
}

void GameManager::OnGameRuleConditionMet() {
    SetRunState("ended");
    const GameSessionData* record = sessionData ? sessionData->GameSession() : nullptr;
    const int32_t revived = record ? record->revived : 0;
    if (revived >= kMaxRevives) {
        RaiseIfSet(showEndGameEvent);
    } else {
        RaiseIfSet(showReviveEvent);
    }
    RaiseIfSet(gameOverEvent);
}
