#pragma once
// The named shared assets the scenes hand to their components. One place lists them, so a reader
// can see which event channels and variables the game has.
#include "flow/game_play_session.h"
#include "foundation/shared_assets.h"

namespace RunAssets {

/// The running run's statistics record, shared like an authored asset.
GamePlaySession& Session();

// Event channels.
inline GameEvent& GameInitialize() {
    return SharedAssets::Event("GameInitializeEvent");
}
inline GameEvent& EndTransition() {
    return SharedAssets::Event("EndTransitionEvent");
}
inline GameEvent& StartGame() {
    return SharedAssets::Event("StartGameEvent");
}
inline GameEvent& GameReady() {
    return SharedAssets::Event("GameReadyEvent");
}
inline GameEvent& GameRunning() {
    return SharedAssets::Event("GameRunningEvent");
}
inline GameEvent& GameOver() {
    return SharedAssets::Event("GameOverEvent");
}
inline GameEvent& ShowEndGame() {
    return SharedAssets::Event("ShowEndGameEvent");
}
inline GameEvent& ShowRevive() {
    return SharedAssets::Event("ShowReviveEvent");
}
inline GameEvent& ShowGameMenuScreen() {
    return SharedAssets::Event("ShowGameMenuScreenEvent");
}
inline GameEvent& PauseRequested() {
    return SharedAssets::Event("PauseGameEvent");
}
inline GameEvent& ResumeRequested() {
    return SharedAssets::Event("ResumeGameEvent");
}
inline GameEvent& HomeRequested() {
    return SharedAssets::Event("ReturnHomeEvent");
}
inline GameEvent& HardHit() {
    return SharedAssets::Event("OnHardHit");
}
inline GameEvent& SoftHit() {
    return SharedAssets::Event("OnSoftHit");
}
/// A set piece's prop falls in front of the runner: the runner's voice reacts.
inline GameEvent& ObjectFallingCharacterSound() {
    return SharedAssets::Event("ObjectFallingCharacterSound");
}

// Shared variables.
constexpr float kBaseRunnerSpeed = 10.0f;
inline FloatVariable& RunnerSpeed() {
    return SharedAssets::Float("RunnerSpeed", kBaseRunnerSpeed);
}
inline BoolVariable& AvoidCollision() {
    return SharedAssets::Bool("AvoidCollision", false);
}
/// The flying power-up's remaining share of its time: above 0 while the runner flies.
inline FloatVariable& FlyingBooster() {
    return SharedAssets::Float("PowerUpUsage_flying", 0);
}

}  // namespace RunAssets
