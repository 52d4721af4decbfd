/*
 * Builds a figure of primitive shapes under the runner and poses it each frame from the
 * controller's state. BuildRunnerModel makes a Model object with a Pose object below it, hangs the
 * parts on Pose and gives the moving transforms to an animator placed on the runner itself. Update
 * eases two blend weights, duck and tuck, and writes complete local transforms from them; while
 * the runner is not alive, Tumble writes the same transforms instead. The Model object's own
 * transform is not written here, so a caller can move it without fighting the pose.
 */
#include "runner/runner_model.h"

#include <algorithm>
#include <cmath>

#include "platform/render.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "runner/infinite_runner_character_controller.h"

namespace {
constexpr engine::Color kShirt{1.0f, 0.45f, 0.1f};  // orange
constexpr engine::Color kTrousers{0.15f, 0.45f, 0.95f};
constexpr engine::Color kSkin{1.0f, 0.82f, 0.65f};
constexpr engine::Color kCap{0.95f, 0.2f, 0.45f};  // pink
constexpr engine::Color kShoes{1.0f, 0.9f, 0.1f};
constexpr engine::Color kEyes{0.1f, 0.1f, 0.15f};

// Size and offset go to the renderer, not to the transform. A child of a part is therefore not
// stretched by its size, and turning the part swings the shape about the part's own origin.
engine::GameObject* Part(engine::GameObject* parent, const char* name, engine::Shape shape,
                         engine::Color color, engine::Vec3 position, engine::Vec3 size,
                         engine::Vec3 offset = engine::Vec3(0.0f)) {
    engine::GameObject* o = parent->CreateChild(name);
    o->transform()->setLocalPosition(position);
    auto* r = o->AddComponent<engine::PrimitiveRenderer>(shape, color);
    r->size = size;
    r->offset = offset;
    return o;
}

// The name must match the action's exactly. Empty slots in the occupied list are skipped.
bool Runs(const InfiniteRunnerCharacterController& c, const char* actionName) {
    for (const ActionType* a : c.State().OccupiedActions)
        if (a && a->name == actionName) return true;
    return false;
}
}  // namespace

engine::GameObject* BuildRunnerModel(engine::GameObject* runner,
                                     InfiniteRunnerCharacterController* controller) {
    engine::GameObject* model = runner->CreateChild("Model");
    engine::GameObject* pose = model->CreateChild("Pose");
    using engine::Shape;
    Part(pose, "Body", Shape::Capsule, kShirt, {0, 0.62f, 0}, {0.42f, 0.2f, 0.32f});
    Part(pose, "Head", Shape::Sphere, kSkin, {0, 1.12f, 0}, {0.42f, 0.42f, 0.42f});
    Part(pose, "Cap", Shape::Sphere, kCap, {0, 1.24f, -0.02f}, {0.44f, 0.24f, 0.44f});
    Part(pose, "Peak", Shape::Box, kCap, {0, 1.22f, 0.2f}, {0.3f, 0.04f, 0.18f});
    Part(pose, "EyeL", Shape::Sphere, kEyes, {-0.08f, 1.14f, 0.19f}, {0.06f, 0.08f, 0.04f});
    Part(pose, "EyeR", Shape::Sphere, kEyes, {0.08f, 1.14f, 0.19f}, {0.06f, 0.08f, 0.04f});
    // Limbs pivot at the shoulder and hip; the shape hangs below the pivot.
    engine::GameObject* armL =
        Part(pose, "ArmL", Shape::Capsule, kShirt, {-0.28f, 0.82f, 0}, {0.13f, 0.15f, 0.13f}, {0, -0.15f, 0});
    engine::GameObject* armR =
        Part(pose, "ArmR", Shape::Capsule, kShirt, {0.28f, 0.82f, 0}, {0.13f, 0.15f, 0.13f}, {0, -0.15f, 0});
    engine::GameObject* legL = Part(pose, "LegL", Shape::Capsule, kTrousers, {-0.11f, 0.42f, 0},
                                    {0.15f, 0.18f, 0.15f}, {0, -0.18f, 0});
    engine::GameObject* legR = Part(pose, "LegR", Shape::Capsule, kTrousers, {0.11f, 0.42f, 0},
                                    {0.15f, 0.18f, 0.15f}, {0, -0.18f, 0});
    // Shoes are children of the legs, so they follow every swing. Their centres stand 0.42 - 0.38
    // = 0.04 above the model's origin.
    Part(legL, "ShoeL", Shape::Box, kShoes, {0, -0.38f, 0.04f}, {0.16f, 0.08f, 0.24f});
    Part(legR, "ShoeR", Shape::Box, kShoes, {0, -0.38f, 0.04f}, {0.16f, 0.08f, 0.24f});

    auto* animator = runner->AddComponent<RunnerPoseAnimator>();
    animator->controller = controller;
    animator->pose = pose->transform();
    animator->leftArm = armL->transform();
    animator->rightArm = armR->transform();
    animator->leftLeg = legL->transform();
    animator->rightLeg = legR->transform();
    return model;
}

void RunnerPoseAnimator::Update() {
    if (!controller || !pose) return;
    const auto& s = controller->State();
    const float dt = engine::Time::deltaTime();
    const bool sliding = Runs(*controller, "Slide");
    const bool jumping = Runs(*controller, "Jump");
    const bool running = s.IsRunning && s.IsAlive;
    // Ease towards the pose of the moment so that changes look soft.
    const float ease = std::min(1.0f, dt * 14.0f);
    // At 60 frames a second ease is about 0.23, so each frame covers 23% of the way left. The cap
    // at 1 makes a frame longer than 1/14 s land on the target and not beyond it.
    duck_ += ((sliding ? 1.0f : 0.0f) - duck_) * ease;
    // A slide wins over a jump: with both running, the tuck eases back to 0.
    tuck_ += ((jumping && !sliding ? 1.0f : 0.0f) - tuck_) * ease;
    // At 11 radians a second a full stride takes about 0.57 s. The phase stays where it was while
    // the runner stands.
    if (running) phase_ += dt * 11.0f;
    // Only a crash takes the runner's life; a revive stands it straight back up.
    fall_ = s.IsAlive ? 0.0f : std::min(1.0f, fall_ + dt / kTumbleSeconds);
    // The weights above keep easing during a fall, so a revive continues from their current
    // values.
    if (fall_ > 0) {
        Tumble();
        return;
    }

    // Duck: squash down and lean back; tuck: knees up, arms up.
    pose->setLocalPosition(engine::Vec3(0.0f));
    // At full duck the height is 0.55 of normal. Position, scale and rotation are all rewritten
    // here, which also clears what a tumble left.
    pose->setLocalScale({1, 1 - 0.45f * duck_, 1});
    pose->setLocalRotation(engine::QuatFromEuler({-35.0f * duck_, 0, 0}));
    // Both weights fade the swing: with tuck at 0.5 and no duck it reaches 20 degrees, not 40.
    const float swing = running ? std::sin(phase_) * 40.0f * (1 - tuck_) * (1 - duck_) : 0.0f;
    // The left arm takes the same sign as the right leg, so opposite limbs move together.
    if (leftArm)
        leftArm->setLocalRotation(engine::QuatFromEuler({swing - 150.0f * tuck_, 0, -10.0f * tuck_}));
    if (rightArm)
        rightArm->setLocalRotation(engine::QuatFromEuler({-swing - 150.0f * tuck_, 0, 10.0f * tuck_}));
    if (leftLeg) leftLeg->setLocalRotation(engine::QuatFromEuler({-swing - 70.0f * tuck_, 0, 0}));
    if (rightLeg) rightLeg->setLocalRotation(engine::QuatFromEuler({swing - 70.0f * tuck_, 0, 0}));
}

// Everything here depends on fall_ alone, so a frame with no game time repeats the same pose.
void RunnerPoseAnimator::Tumble() {
    // Knocked back off the obstacle: a little hop, a fall onto the back that bounces as it lands,
    // a wobble from side to side that dies away, arms and legs flung up.
    const float f = fall_;
    const float tip = engine::EaseValue(engine::Ease::OutBounce, f);
    // The hop peaks at 0.35 when f is about 0.28 and is back on the ground at about 0.56, before
    // the fall ends.
    const float hop = 0.35f * std::sin(3.14159265f * std::min(1.0f, f * 1.8f));
    const float back = -0.6f * engine::EaseValue(engine::Ease::OutQuad, f);
    // The factor (1 - f) brings the wobble to rest: at f = 0.5 it is -10 degrees, at f = 1 it is
    // 0.
    const float wobble = 20.0f * std::sin(f * 3.14159265f * 3.0f) * (1 - f);
    pose->setLocalPosition({0, hop, back});
    pose->setLocalScale({1, 1, 1});
    pose->setLocalRotation(engine::QuatFromEuler({-85.0f * tip, 0, wobble}));
    const float flail = 25.0f * std::sin(f * 3.14159265f * 4.0f) * (1 - f);
    if (leftArm) leftArm->setLocalRotation(engine::QuatFromEuler({-165.0f + flail, 0, -25.0f}));
    if (rightArm) rightArm->setLocalRotation(engine::QuatFromEuler({-165.0f - flail, 0, 25.0f}));
    if (leftLeg) leftLeg->setLocalRotation(engine::QuatFromEuler({-50.0f - flail, 0, -8.0f}));
    if (rightLeg) rightLeg->setLocalRotation(engine::QuatFromEuler({-35.0f + flail, 0, 8.0f}));
}
