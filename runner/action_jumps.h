#pragma once
// The three interchangeable jump kinds; the action set uses one of them as its jump. A jump asked
// for in the air does nothing.
#include "runner/base_action.h"
#include "runner/curve.h"

/// Launch upwards and let gravity bring the runner down; ends on landing.
class ActionJumpUsingPhysics : public BaseAction {
public:
    float upForce = 10;
    engine::Task Process(InfiniteRunnerCharacterController& controller) override;
};

/// Launch upwards, then add `extraForce` over the jump's progress every physics step.
class ActionJumpUsingPhysicsWithExtraForce : public BaseAction {
public:
    float upForce = 10;
    float duration = 0.75f;
    Curve extraForce;
    /// Run time (only one runner uses the action).
    float timer = 0;
    engine::Task Process(InfiniteRunnerCharacterController& controller) override;
};

/// Gravity off, the height follows `jumpTrajectory` for `jumpDuration`; gravity back on after.
class ActionJumpUsingCustomPhysics : public BaseAction {
public:
    float jumpDuration = 0.5f;
    float jumpHeight = 2.5f;
    Curve jumpTrajectory;
    float timer = 0;
    engine::Task Process(InfiniteRunnerCharacterController& controller) override;
    void Interrupt(InfiniteRunnerCharacterController& controller) override { TidyUp(controller); }
    void TidyUp(InfiniteRunnerCharacterController& controller);
};
