/*
 * Runs the three jumps as coroutines that advance one physics step at a time through the
 * controller's physics body. Each Process passes its action to a local coroutine, and an airborne
 * start or a missing body ends it early. Two launch by velocity and wait for landing; the third
 * sets the height itself with gravity off.
 */
#include "runner/action_jumps.h"

#include "platform/time.h"
#include "runner/infinite_runner_character_controller.h"
#include "runner/infinite_runner_physics_controller.h"

namespace {
// Ground contact alone is not enough: vertical speed must also be exactly zero, which rules out
// the moment of launch.
bool Landed(InfiniteRunnerCharacterController& c, InfiniteRunnerPhysicsController& body) {
    return c.State().IsGround && body.Velocity().y == 0.0f;
}

engine::Task PhysicsJump(const ActionJumpUsingPhysics& jump, InfiniteRunnerCharacterController& c) {
    InfiniteRunnerPhysicsController* body = c.PhysicsController();
    if (!body || !c.State().IsGround) co_return;
    // The forward component comes back with the controller's next physics step.
    body->SetVelocity({0, jump.upForce, 0});
    // Waits before testing, so the launch gets at least one physics step.
    do {
        co_await engine::WaitForFixedUpdate();
    } while (!Landed(c, *body));
}

engine::Task ExtraForceJump(ActionJumpUsingPhysicsWithExtraForce& jump,
                            InfiniteRunnerCharacterController& c) {
    InfiniteRunnerPhysicsController* body = c.PhysicsController();
    if (!body || !c.State().IsGround) co_return;
    jump.timer = 0;
    body->SetVelocity({0, jump.upForce, 0});
    for (bool first = true;; first = false) {
        if (!first && Landed(c, *body)) co_return;
        // Progress is not capped: at 0.9 s of a 0.75 s duration the curve is read at 1.2. A zero
        // duration reads it at 1.
        const float progress = jump.duration > 0 ? jump.timer / jump.duration : 1.0f;
        body->SetVelocity(body->Velocity() + engine::Vec3(0, jump.extraForce.Evaluate(progress), 0));
        jump.timer += engine::Time::fixedDeltaTime();
        co_await engine::WaitForFixedUpdate();
    }
}

engine::Task ScriptedJump(ActionJumpUsingCustomPhysics& jump, InfiniteRunnerCharacterController& c) {
    InfiniteRunnerPhysicsController* body = c.PhysicsController();
    if (!body) co_return;
    // Asked for in the air, it only makes sure gravity is on.
    if (!c.State().IsGround) {
        body->SetUseGravity(true);
        co_return;
    }
    body->SetUseGravity(false);
    jump.timer = 0;
    const float y0 = c.transform()->position().y;
    for (;;) {
        const float progress = jump.jumpDuration > 0 ? jump.timer / jump.jumpDuration : 1.0f;
        engine::Vec3 p = c.transform()->position();
        // Height is measured from the take-off point: a curve value of 0.5 with a jumpHeight of
        // 2.5 puts the runner 1.25 above y0.
        p.y = y0 + jump.jumpTrajectory.Evaluate(progress) * jump.jumpHeight;
        body->SetPosition(p);
        jump.timer += engine::Time::fixedDeltaTime();
        co_await engine::WaitForFixedUpdate();
        // Ground contact is ignored for the first 0.05 s, or the jump could end while still
        // leaving the ground.
        if ((jump.timer >= 0.05f && c.State().IsGround) || jump.timer >= jump.jumpDuration) {
            body->SetUseGravity(true);
            co_return;
        }
    }
}
}  // namespace

engine::Task ActionJumpUsingPhysics::Process(InfiniteRunnerCharacterController& controller) {
    return PhysicsJump(*this, controller);
}

engine::Task ActionJumpUsingPhysicsWithExtraForce::Process(InfiniteRunnerCharacterController& controller) {
    return ExtraForceJump(*this, controller);
}

engine::Task ActionJumpUsingCustomPhysics::Process(InfiniteRunnerCharacterController& controller) {
    return ScriptedJump(*this, controller);
}

// An interrupted jump may not reach its own exit, so gravity is restored here.
void ActionJumpUsingCustomPhysics::TidyUp(InfiniteRunnerCharacterController& controller) {
    if (InfiniteRunnerPhysicsController* body = controller.PhysicsController()) body->SetUseGravity(true);
}
