#pragma once
// The global game-speed control: pausing sets the time scale to 0, resuming ramps it back to 1
// over a short slow-motion stretch. The ramp is a task hosted by a component, so it stops when
// that component goes away.
#include "platform/scene.h"
#include "platform/tasks.h"

class StaticTimeScaleController {
public:
    static constexpr float gamePlayTimeScale = 1.0f;
    /// Physics step length per unit of time scale while a ramp runs.
    static constexpr float kPhysicsStepAtFullSpeed = 0.03f;

    /// Start a ramp to full speed over `duration` (game time) hosted by T. With overrideUpdate the
    /// running ramp is replaced (and stopped); without it a running ramp is kept.
    static void UpdateTimeScale(engine::Component* T, float duration, bool overrideUpdate);
    /// Stop the ramp in progress, if any; the time scale stays where it is.
    static void CancelTimeUpdate();
    /// Set the time scale only when no ramp is running.
    static void SetTimeScale(float newTimeScale);
    static bool IsRamping();
    /// Back to the start state (tests).
    static void Reset();

private:
    static engine::Task UpdateGamePlayTime(float duration, uint64_t rampId);
};

/// Speed-up settings the level scaler applies level by level.
struct LevelTimeScalingSettings {
    float maxTimeScale = 1.5f;
    float timeScaleMultiplier = 1.15f;
    float timeScaleLerp = 5.0f;  // authored, read by nothing
    int32_t minLevelToStart = 3;
};
