#pragma once
// Lifts the runner into the sky over a stream of tokens, cruises fast, and lands it on cleared
// ground when the time is up. The motion runs in the physics step; the climb, descent and token
// stream are tasks of this component.
//
// Bindings: flyingClearArea -> the shield's FlyingAreaClear.
#include <vector>

#include "run_objects/power_ups/base_power_up.h"
#include "run_objects/power_ups/flying_power_up_settings.h"

class GameEvent;
class InfiniteRunnerCharacterController;

class FlyingPowerPowerUp : public BasePowerUp {
public:
    InfiniteRunnerCharacterController* _controller = nullptr;
    GameEvent* flyingLandingEvent = nullptr;
    GameEvent* flyingClearArea = nullptr;
    /// Camera state switches (the camera follows these).
    GameEvent* cameraFlyingState = nullptr;
    GameEvent* cameraStaticState = nullptr;
    /// The token spawned in the sky (a loaded template).
    const engine::GameObject* tokenTemplate = nullptr;
    FloatVariable* characterSpeed = nullptr;
    PowerUpSound flyingSound{"", 1, false};
    engine::Ref<engine::GameObject> currentTokenSpawner;
    std::vector<engine::Ref<engine::GameObject>> allTokens;
    bool flyUp = false;
    bool flyDown = false;
    engine::Ref<engine::GameObject> playerTran;
    FlyingPowerUpSettings flyingSettings;

    void FixedUpdate() override;
    void Activate() override;
    void DeActivate() override;

    /// One physics step of the flight.
    void StepFlight(float stepTime);
    void SpawnSkyTokens();
    void DestroyAllTokens();

private:
    InfiniteRunnerCharacterController* Controller();
    void SetFlying(bool flying);
    float RunnerSpeed() const;
    engine::Task MovePlayer(float pos, bool up);
    engine::Task StartTokenSpawning();
    engine::TaskHandle moveTask_;
};
