#pragma once
// Common part of the runner's power-ups: the timer (on game time) published as the usage
// fraction, the active effects, the looping sound, the end warning and the area clearing.
//
// Bindings: Setup <- run start; Activate <- the power-up's pick-up event; Pause/Resume <- the
// run's pause and resume.
#include <array>
#include <functional>
#include <string>

#include "foundation/shared_variables.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "run_objects/power_ups/power_up_sound.h"

class GameEvent;

class BasePowerUp : public engine::Component {
public:
    static constexpr int kAreaBufferSize = 64;
    /// Fraction of the duration after which the end warning flashes.
    static constexpr float kVisualEndingAt = 0.7f;

    bool IsActive = false;
    /// Raised when the power-up starts and when it ends (optional).
    GameEvent* powerUpStarted = nullptr;
    GameEvent* powerUpEnded = nullptr;
    PowerUpSound soundPlayer;
    float basePowerUpDuration = 10;
    FloatVariable* bonusPowerupDuation = nullptr;
    FloatVariable* _usagePercent = nullptr;
    /// Templates of the effect on the character and the effect under the power-up (may be null).
    const engine::GameObject* activeParticlePrefab = nullptr;
    const engine::GameObject* onHitParticlePrefab = nullptr;
    std::string boneName;
    /// Heard when the active effect is first created.
    PowerUpSound pickupSound{"", 1, false};
    /// The outfit model the active effect attaches to.
    engine::Ref<engine::GameObject> _modelBuilder;
    engine::Ref<engine::GameObject> currentActiveParticle;
    engine::Ref<engine::GameObject> currentOnHitParticle;
    bool _isPaused = false;
    float _timer = 0;
    std::function<void()> stopPowerupSound;
    bool visualEnding = false;
    bool showsVisualEnding = true;
    engine::LayerMask obstacleLayerMask = 0;
    engine::LayerMask portalLayerMask = 0;
    engine::LayerMask pickupLayerMask = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    virtual void Setup();
    virtual void Activate();
    /// One frame of the timer (Update runs it with the game's frame time).
    virtual void Step(float deltaTime);
    virtual void DeActivate();

    void CleanUp();
    void Pause() { _isPaused = true; }
    void Resume() { _isPaused = false; }
    float totalPowerupDuration() const;
    void DestroyAllAround(const engine::Vec3& startPos);

protected:
    /// Put the shared variables back as if the power-up had never run (used when destroyed).
    virtual void RestoreSharedVariables();
    void StopSound();

private:
    engine::Task WarningFlash();
    void StopWarningFlash();
    engine::TaskHandle flashTask_;
    std::array<engine::Collider*, kAreaBufferSize> area_{};
};
