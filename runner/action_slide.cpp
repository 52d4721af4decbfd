/*
 * Plays the slide as a coroutine: an airborne runner is first driven down, then the collider is
 * small until time runs out or the ground is lost. A stopped coroutine never reaches its last
 * line, so Interrupt restores the standing collider as well.
 */
#include "runner/action_slide.h"

#include "platform/time.h"
#include "runner/infinite_runner_character_controller.h"
#include "runner/infinite_runner_physics_controller.h"

namespace {
engine::Task Slide(const ActionSlide& slide, InfiniteRunnerCharacterController& c) {
    InfiniteRunnerPhysicsController* body = c.PhysicsController();
    if (!body) co_return;
    bool touched = false;
    float elapsed = 0;
    if (!c.State().IsGround) {
        const engine::Vec3 from = c.transform()->position();
        float vy = slide.maxDownForce.y;
        // The pull weakens with nearness to the ground: by default a hit at 0.25 gives -0.25, and
        // no hit gives the full -1.
        if (auto hit = body->CastToGround(from, from + engine::Vec3(0, -slide.maxDistanceToCheck, 0));
            hit && slide.maxDistanceToCheck > 0)
            vy = slide.maxDownForce.y * hit->distance / slide.maxDistanceToCheck;
        const engine::Vec3 v = body->Velocity();
        body->SetVelocity({v.x, vy, v.z});
        // Waits at least one step, and the fall does not count towards `duration`.
        do {
            co_await engine::WaitForFixedUpdate();
        } while (!(c.State().IsGround && body->Velocity().y == 0.0f));
    }
    body->SetBaseCollider(ActionSlide::slideRadius, ActionSlide::slideCentreHeight);
    for (;;) {
        if (elapsed >= slide.duration) break;
        // Lost ground ends the slide only after contact was seen with the small collider.
        if (touched && !c.State().IsGround) break;
        if (!touched && c.State().IsGround) touched = true;
        elapsed += engine::Time::fixedDeltaTime();
        co_await engine::WaitForFixedUpdate();
    }
    body->SetBaseCollider(ActionSlide::standRadius, ActionSlide::standCentreHeight);
}
}  // namespace

engine::Task ActionSlide::Process(InfiniteRunnerCharacterController& controller) {
    return Slide(*this, controller);
}

void ActionSlide::Interrupt(InfiniteRunnerCharacterController& controller) {
    if (InfiniteRunnerPhysicsController* body = controller.PhysicsController())
        body->SetBaseCollider(standRadius, standCentreHeight);
}
