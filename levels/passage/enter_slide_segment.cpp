/*
 * Carries the runner through a portal piece in two coroutines. DisableControls starts the
 * approach, which steers the runner frame by frame until `slideHit` is set; StartEnterSequence
 * sets it and starts the curve, which places the runner along the path up to the cut-off, gives
 * its body back and asks the shared record to play the slide. The two flags let each stage start
 * once and in order. The runner is looked up again through its tracker after each frame's wait,
 * because the tracker holds it only weakly.
 */
#include "levels/passage/enter_slide_segment.h"

#include <algorithm>
#include <cmath>

#include "flow/time_scale_controller.h"
#include "foundation/logger.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "runner/infinite_runner_character_controller.h"
#include "runner/infinite_runner_physics_controller.h"

namespace {
engine::GameObject* Get(SceneObjectTracker* tracker) {
    return tracker ? tracker->sceneObject.get() : nullptr;
}
InfiniteRunnerCharacterController* ControllerOf(engine::GameObject* runner) {
    return runner ? runner->GetComponent<InfiniteRunnerCharacterController>() : nullptr;
}
void Raise(GameEvent* e) {
    if (e) e->Raise();
}
/// Manual mode, and the body carried by the passage (kinematic, no gravity) or given back.
void TakeOver(engine::GameObject* runner, bool manual) {
    auto* controller = ControllerOf(runner);
    if (!controller) return;
    controller->State().isManuel = manual;
    if (auto* body = controller->PhysicsController()) {
        body->SetKinematic(manual);
        body->SetUseGravity(!manual);
    }
}
}  // namespace

void EnterSlideSegment::SetState(RunnerAnimationState state) {
    if (changeState) changeState(state);
}

void EnterSlideSegment::DisableControls() {
    if (approachStarted_) return;
    approachStarted_ = true;
    StaticTimeScaleController::CancelTimeUpdate();
    if (engine::GameObject* cam = portalCamera.get()) cam->SetActive(true);
    if (engine::GameObject* cam = Get(camera)) cam->SetActive(false);
    Raise(startSlidePreSequence);
    tasks().Start(Approach());
}

engine::Task EnterSlideSegment::Approach() {
    engine::GameObject* runner = Get(player);
    if (auto* controller = ControllerOf(runner)) {
        // Lane changes, jumps and slides under way would fight the passage for the runner.
        const auto running = controller->State().OccupiedActions;
        // Walks a copy, last entry first, so the loop does not depend on what StopAction does to
        // the state's own list.
        for (auto it = running.rbegin(); it != running.rend(); ++it) controller->StopAction(*it);
    }
    TakeOver(runner, true);
    // A runner caught in the air is brought down over half a second while the loop below moves it
    // forward.
    if (runner && runner->transform()->position().y > 0)
        engine::Tweens::MoveY(runner->transform(), 0, 0.5f).SetEase(engine::Ease::OutQuad);
    while (!slideHit) {
        runner = Get(player);
        if (!runner) co_return;
        engine::Transform* t = runner->transform();
        engine::Vec3 p = t->position();
        SetState(p.y > 0 ? RunnerAnimationState::Falling : RunnerAnimationState::Running);
        // With pitch and roll at zero the forward vector is level, so the step below leaves the
        // height to the tween above.
        t->setEulerAngles({0, t->eulerAngles().y, 0});
        const engine::Vec3 forward = t->forward();
        const float speed = config ? config->characterSpeed.Value() : 0.0f;
        const float dt = engine::Time::deltaTime();
        // The sideways part of forward is left out; only the centring below changes x.
        p += engine::Vec3(0, forward.y, forward.z) * speed * dt;
        // Steered to the centre rather than put there, so the runner is seen moving over.
        const float step = centringSpeed * dt;
        // At 7 units a second and a frame of 0.02 s the step is 0.14: an x of 1.5 becomes 1.36,
        // and an x of 0.1 lands on 0 instead of swinging past it.
        p.x = std::abs(p.x) <= step ? 0.0f : p.x - std::copysign(step, p.x);
        t->setPosition(p);
        co_await engine::NextFrame();
    }
}

void EnterSlideSegment::StartEnterSequence() {
    if (slideHit) return;
    if (!approachStarted_) {
        // The runner reached the mouth without the approach taking control (it flew in): it
        // passes the portal by.
        Logger::LogWarning("Portal mouth reached without the approach: the portal is passed by");
        return;
    }
    // Ends Approach's loop at its next test, so that it stops moving the runner once Curve does.
    slideHit = true;
    tasks().Start(Curve());
}

engine::Task EnterSlideSegment::Curve() {
    Raise(repositionWorld);
    Raise(startSlideSequence);
    engine::GameObject* runner = Get(player);
    TakeOver(runner, true);
    // The authored curve, placed where this piece stands.
    std::vector<engine::Vec3> points;
    // Converted to world space once, after repositionWorld is raised: the curve does not follow
    // the piece if it moves later.
    for (const engine::Vec3& p : path.controlPoints()) points.push_back(transform()->TransformPoint(p));
    const engine::BezierPath placed(points);
    const float length = placed.length();
    // The floor keeps the division in the loop from being by zero when `time` is 0.
    const float duration = std::max(time, 1e-3f);
    float t = 0;
    // `t` is the share of the path covered: with a `time` of 2 and a cut-off of 0.8 the loop lasts
    // about 1.6 s.
    while (t < cutOffPoint) {
        runner = Get(player);
        // Without a runner the clock still runs on, so the slide and the end events follow all the
        // same; Approach ends instead.
        if (runner && !placed.empty())
            runner->transform()->setPosition(placed.PointAtDistance(std::min(t * length, length)));
        SetState(t < 0.15f ? RunnerAnimationState::Running : RunnerAnimationState::JumpingSpin);
        t += engine::Time::deltaTime() / duration;
        co_await engine::NextFrame();
    }
    Raise(showSlideTransitionEnviornment);
    TakeOver(Get(player), false);
    if (overrideMovement_Info) overrideMovement_Info->StartPhase3Sequence();
    if (engine::GameObject* cam = portalCamera.get()) cam->SetActive(false);
    co_await engine::WaitSeconds(0.02);
    for (GameEvent* e : endEvents) Raise(e);
}

void EnterSlideSegment::DisablePortal() {
    if (engine::GameObject* g = group.get()) g->SetActive(false);
}
