/*
 * Plans a lane change from the runner's current x and plays it out step by step. Process hands
 * back the MoveLane coroutine, which calls PlanLaneChange once, then on each fixed step places x
 * between origin and target and blends the model's local pose. The coroutine holds the action and
 * the controller by reference, so both must outlive the task. Interrupt resets only the model: x
 * stays where the change was stopped, and the next plan starts from there.
 */
#include "runner/action_move_lane.h"

#include <algorithm>

#include "platform/time.h"
#include "runner/character_settings.h"
#include "runner/infinite_runner_character_controller.h"
#include "runner/infinite_runner_physics_controller.h"
#include "runner/lane_math.h"

LaneChangePlan PlanLaneChange(const ActionMoveLane& move, const CharacterSettings& settings, float x) {
    LaneChangePlan plan;
    const int32_t dir = move.laneOffset;
    // Written as a negated test so that a NaN lane width also gives the invalid plan.
    if (dir == 0 || !(settings.laneWidth > 0)) return plan;
    const float a = x / settings.laneWidth;
    // Works in lane units. With lanes 2 apart, lane 0 at x = 0 and x = 0.5, a is 0.25: moving
    // right gives origin round(-0.25) = 0 and target round(0.75) = 1, moving left gives origin 1
    // and target 0.
    plan.originLane = RoundToLane(a - (0.5f - move.epsilon) * static_cast<float>(dir));
    plan.targetLane = RoundToLane(a + (0.5f + move.epsilon) * static_cast<float>(dir));
    // Both roundings can land on the same lane when one falls exactly on a half (x = 0.2 moving
    // left with lanes 2 apart): the change then comes from the lane behind the target.
    if (plan.originLane == plan.targetLane) plan.originLane = plan.targetLane - dir;
    const float* targetX = settings.lanes.Find(plan.targetLane);
    if (!targetX) return plan;
    plan.targetX = *targetX;
    const float* originX = settings.lanes.Find(plan.originLane);
    // With no origin lane to measure from, the change starts at x itself and takes the full
    // duration.
    plan.originX = originX ? *originX : x;
    // Share of the distance already covered, as time. At x = 0.5 going from lane x 2 back to 0
    // with a duration of 0.3, this is 0.3 * (-1.5 / -2) = 0.225, so only 0.075 s remain.
    plan.elapsed = plan.targetX != plan.originX
                       ? move.duration * (x - plan.originX) / (plan.targetX - plan.originX)
                       : move.duration;
    plan.valid = true;
    return plan;
}

namespace {
void BlendRotation(engine::Transform* t, const engine::Quat& target, float weight) {
    // Blends from the present rotation, not from a stored start, so the weights of successive
    // steps compound.
    t->setLocalRotation(glm::slerp(t->localRotation(), target, weight));
}
void BlendPosition(engine::Transform* t, const engine::Vec3& target, float weight) {
    const engine::Vec3 p = t->localPosition();
    t->setLocalPosition(p + (target - p) * weight);
}

engine::Task MoveLane(const ActionMoveLane& move, InfiniteRunnerCharacterController& c) {
    InfiniteRunnerPhysicsController* body = c.PhysicsController();
    if (!c.Config() || !body) co_return;
    const LaneChangePlan plan = PlanLaneChange(move, *c.Config(), c.transform()->position().x);
    if (!plan.valid) co_return;
    const float duration = move.duration;
    float elapsed = plan.elapsed;
    const float rotDirection = move.laneOffset > 0 ? 60.0f : -60.0f;
    // A roll of -20 degrees going right and +20 going left, against a yaw of 60 or -60.
    const engine::Quat roll = engine::QuatFromEuler({0, 0, rotDirection / -3.0f});
    const engine::Quat yaw = engine::QuatFromEuler({0, rotDirection, 0});
    const engine::Quat level(1, 0, 0, 0);
    // Flight and ground contact are sampled once, so landing half-way does not switch the model to
    // another kind of motion.
    const bool flying = c.State().IsFlying;
    const bool airborne = !c.State().IsGround;
    float upTime = 0, downTime = 0;
    const float half = duration / 2;

    // The test includes equality, so a zero duration still gets one pass, with k = 1.
    while (elapsed <= duration) {
        const float dt = engine::Time::fixedDeltaTime();
        const float k = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        const float newX = plan.originX + (plan.targetX - plan.originX) * k;
        if (engine::GameObject* model = c.Model()) {
            engine::Transform* m = model->transform();
            if (elapsed <= half) {
                // upTime and downTime count from the start of this task, not from `elapsed`. A
                // change that starts past the half skips this branch and begins levelling out at
                // curve time 0.
                const float u = half > 0 ? upTime / half : 1.0f;
                if (flying) {
                    BlendRotation(m, roll, move.turningCurve.Evaluate(u));
                } else if (airborne) {
                    // In the air the curve is read backwards, from 1 to 0.
                    BlendRotation(m, roll, move.turningCurve.Evaluate(1 - u));
                } else {
                    if (move.doLocalPosition)
                        BlendPosition(m, {0, move.localHeight, 0},
                                      std::clamp(move.jumpingCurve.Evaluate(u), 0.0f, 1.0f));
                    if (move.doLocalRotation) BlendRotation(m, yaw, move.turningCurve.Evaluate(u));
                }
                upTime += dt;
            } else {
                const float u = half > 0 ? downTime / half : 1.0f;
                if (!flying && !airborne && move.doLocalPosition)
                    BlendPosition(m, engine::Vec3(0.0f),
                                  std::clamp(move.jumpingCurve.Evaluate(u), 0.0f, 1.0f));
                if (flying || airborne || move.doLocalRotation)
                    BlendRotation(m, level, move.turningCurve.Evaluate(u));
                downTime += dt;
            }
        }
        // The position is read afresh so that only x is imposed; y and z keep whatever the other
        // movement gave them.
        engine::Vec3 p = c.transform()->position();
        p.x = newX;
        body->SetPosition(p);
        elapsed += dt;
        co_await engine::WaitForFixedUpdate();
    }
    if (engine::GameObject* model = c.Model()) {
        model->transform()->setLocalRotation(level);
        model->transform()->setLocalPosition(engine::Vec3(0.0f));
    }
    // The last pass can fall short of the target: steps of 0.04 over 0.3 end at 0.28, where k is
    // about 0.93. This covers the rest.
    engine::Vec3 p = c.transform()->position();
    p.x = plan.targetX;
    body->SetPosition(p);
}
}  // namespace

engine::Task ActionMoveLane::Process(InfiniteRunnerCharacterController& controller) {
    return MoveLane(*this, controller);
}

void ActionMoveLane::Interrupt(InfiniteRunnerCharacterController& controller) {
    if (engine::GameObject* model = controller.Model()) {
        model->transform()->setRotation(engine::Quat(1, 0, 0, 0));
        model->transform()->setLocalPosition(engine::Vec3(0.0f));
    }
}
