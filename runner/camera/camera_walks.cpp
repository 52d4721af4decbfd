/*
 * Drives the run camera: each fixed step it asks the current state for a pose and applies it, or
 * mixes it with the previous state's pose while a transition runs. The Set methods and the delayed
 * switches all go through SetNewCameraState, which picks the transition and restarts its clock.
 * The target and its body are looked up afresh for each request.
 */
#include "runner/camera/camera_walks.h"

#include <algorithm>
#include <cmath>

#include "platform/time.h"
#include "runner/infinite_runner_physics_controller.h"

namespace {
/// From `a` towards `b` the shortest way round, by `t` (not clamped).
float LerpAngle(float a, float b, float t) {
    // From 350 to 10 the remainder is +20, so half-way is 360 rather than 180. Leaving t unclamped
    // lets a curve overshoot the angle.
    return a + std::remainder(b - a, 360.0f) * t;
}
}  // namespace

void CameraWalks::Awake() {
    oldCameraInfo = {};
    desiredCameraInfo = {};
    // The starting state is set before the sequence runs, so a step of the sequence can replace
    // it.
    SetNewCameraState(startingCameraState);
    for (const auto& step : startSequence)
        if (step) step();
}

void CameraWalks::FixedUpdate() {
    UpdateCamera(engine::Time::fixedDeltaTime());
}

CameraTargets CameraWalks::Targets(float stepTime) const {
    CameraTargets t;
    t.camera = transform();
    if (engine::GameObject* runner = targetObject.get()) {
        t.target = runner->transform();
        t.body = runner->GetComponent<InfiniteRunnerPhysicsController>();
    }
    t.stepTime = stepTime;
    return t;
}

void CameraWalks::SetNewCameraState(CameraState* state) {
    // Asking for the current state again does nothing, so repeated requests do not restart its
    // blend.
    if (!state || state == currentCameraState) return;
    transitionTime = 0;
    // The very first state counts as its own previous one, so the lookups below have an object to
    // call.
    previousCameraState = currentCameraState ? currentCameraState : state;
    currentCameraState = state;
    currentCameraState->ResetState();
    // Points into the previous state's own list, which must stay unchanged during the blend; null
    // means an instant switch.
    currentTransitionInfo = previousCameraState->GetTransitionTime(currentCameraState);
    oldCameraInfo = previousCameraState->GetVectors(Targets(0), false);
}

void CameraWalks::UpdateCamera(float stepTime) {
    // In the manual state the transform is left entirely to other code.
    if (!currentCameraState || dynamic_cast<CameraManualControlsState*>(currentCameraState)) return;
    // The runner went with its scene: the camera holds still rather than fly to the origin.
    if (!targetObject) return;
    const CameraTargets targets = Targets(stepTime);
    if (IsBlending()) {
        desiredCameraInfo = currentCameraState->GetVectors(targets, false);
        // Both poses are worked out again on every step, so the blend keeps up with a moving
        // runner.
        oldCameraInfo = previousCameraState->GetVectors(targets, false);
        const float blend = currentTransitionInfo->curve.Evaluate(transitionTime);
        // Position uses the clamped weight, while the angles below use the raw curve value.
        const float w = std::clamp(blend, 0.0f, 1.0f);
        CameraStateInfo pose;
        pose.position = oldCameraInfo.position + (desiredCameraInfo.position - oldCameraInfo.position) * w;
        for (int axis = 0; axis < 3; ++axis)
            pose.rotations[axis] =
                LerpAngle(oldCameraInfo.rotations[axis], desiredCameraInfo.rotations[axis], blend);
        Apply(pose);
        // Advanced after the pose is applied, so the first step reads the curve at 0. A 0.5 s
        // blend with steps of 0.02 gains 0.04 a step; IsBlending has already ruled out a zero
        // duration.
        transitionTime += stepTime / currentTransitionInfo->value;
        return;
    }
    desiredCameraInfo = currentCameraState->GetVectors(targets, true);
    Apply(desiredCameraInfo);
}

bool CameraWalks::IsBlending() const {
    // A pair without an entry, or with a duration of zero or less, switches at once.
    return transitionTime < 1 && currentTransitionInfo && currentTransitionInfo->value > 0 &&
           previousCameraState;
}

void CameraWalks::Apply(const CameraStateInfo& pose) {
    transform()->setPosition(pose.position);
    transform()->setEulerAngles(pose.rotations);
}

void CameraWalks::ForceSetNewCameraState() {
    UpdateCamera(engine::Time::fixedDeltaTime());
    // During a blend the update above applied only a mix; this puts the full destination pose in
    // its place, and the clock at 1 ends the blend.
    Apply(desiredCameraInfo);
    transitionTime = 1;
}

void CameraWalks::SetFollowCamera() {
    if (allCameraStates) SetNewCameraState(&allCameraStates->_followCameraState);
}
void CameraWalks::SetStaticCamera() {
    if (allCameraStates) SetNewCameraState(&allCameraStates->_staticCameraState);
}
void CameraWalks::SetFlyingCamera() {
    if (allCameraStates) SetNewCameraState(&allCameraStates->_flyingCameraState);
}
void CameraWalks::SetManualCamera() {
    if (allCameraStates) SetNewCameraState(&allCameraStates->_manualCameraState);
}

void CameraWalks::SetStaticCameraDelay() {
    // A direct switch made during the wait does not cancel this one, which still takes effect when
    // its time comes.
    if (allCameraStates) SwitchLater(0.05, &allCameraStates->_staticCameraState);
}
void CameraWalks::SetFollowCameraDelay() {
    if (allCameraStates) SwitchLater(0.1, &allCameraStates->_followCameraState);
}

void CameraWalks::SwitchLater(double seconds, CameraState* state) {
    // A later request replaces one still waiting.
    if (delayed_) tasks().Stop(delayed_);
    delayed_ = tasks().Start(SetLater(seconds, state));
}

// The state is held as a plain pointer across the wait, so it must still exist when the wait ends.
engine::Task CameraWalks::SetLater(double seconds, CameraState* state) {
    co_await engine::WaitSeconds(seconds);
    SetNewCameraState(state);
}

const char* CameraWalks::CurrentStateName() const {
    // The text belongs to the state's name, so it is valid only while that string is unchanged.
    return currentCameraState ? currentCameraState->name.c_str() : "";
}
