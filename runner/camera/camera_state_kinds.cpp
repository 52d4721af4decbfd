/*
 * Works out each kind's camera pose for one physics step. While blending, the static and flying
 * states return their destination outright, as CameraWalks does the smoothing; once settled, they
 * move from the camera's actual position at limited speed. Both keep run-time values between
 * steps, so one state object serves one camera at a time. The centering state instead turns the
 * camera's present pose and ignores the authored offsets.
 */
#include "runner/camera/camera_state_kinds.h"

#include <algorithm>
#include <cmath>

#include "runner/infinite_runner_physics_controller.h"

namespace {
/// `from` moved towards `to` by at most `maxDistance`.
engine::Vec3 MoveTowards(const engine::Vec3& from, const engine::Vec3& to, float maxDistance) {
    const engine::Vec3 d = to - from;
    const float length = glm::length(d);
    // Returning `to` itself avoids overshoot, and the zero-length test keeps the division below
    // valid.
    if (length <= maxDistance || length == 0.0f) return to;
    return from + d / length * maxDistance;
}

float TargetX(const CameraTargets& t) {
    return t.target ? t.target->position().x : 0.0f;
}
float TargetY(const CameraTargets& t) {
    return t.target ? t.target->position().y : 0.0f;
}
/// The runner's stored ground height; its own height when there is no body to ask.
float GroundHeight(const CameraTargets& t) {
    return t.body ? t.body->BasePosition().y : TargetY(t);
}
engine::Vec3 CameraPosition(const CameraTargets& t, const engine::Vec3& fallback) {
    return t.camera ? t.camera->position() : fallback;
}
}  // namespace

CameraStateInfo CameraFollowState::GetVectors(const CameraTargets& targets, bool) {
    return {LocalPoint(targets), FollowAngles(targets)};
}

CameraStateInfo CameraStaticState::GetVectors(const CameraTargets& targets, bool currentState) {
    // Sorted because std::clamp needs low <= high, which a negative width would break.
    const float left = std::min(bounds.x, bounds.x + bounds.width);
    const float right = std::max(bounds.x, bounds.x + bounds.width);
    // Height comes from the ground, not the runner, so a jump does not lift the camera.
    desiredPos = {std::clamp(TargetX(targets), left, right), positionOffSet.y + GroundHeight(targets),
                  LocalPoint(targets).z};
    if (!currentState) {
        camPos_X = desiredPos.x;
        camPos_Y = desiredPos.y;
    } else {
        const engine::Vec3 camera = CameraPosition(targets, desiredPos);
        // The step limit applies to the whole 3D distance and only y is used. At speed 10 and a
        // step of 0.02 the reach is 0.2; a camera 3 too low and 4 off in z rises 0.2 * 3 / 5 =
        // 0.12.
        camPos_Y = MoveTowards(camera, desiredPos, heightSpeed * targets.stepTime).y;
        if (sideLerpTimer < 1) {
            const float weight = std::clamp(sideMovementCurve.Evaluate(sideLerpTimer), 0.0f, 1.0f);
            camPos_X = camera.x + (desiredPos.x - camera.x) * weight;
            // The timer runs only while settled: 0.02 / 0.5 adds 0.04 a step, about 25 steps in
            // all. A zero duration completes it at once.
            sideLerpTimer += sideDuration > 0 ? targets.stepTime / sideDuration : 1.0f;
        } else {
            camPos_X = desiredPos.x;
        }
    }
    adjustedHeight = camPos_Y;
    return {{camPos_X, camPos_Y, desiredPos.z}, FollowAngles(targets)};
}

CameraStateInfo CameraFlyingState::GetVectors(const CameraTargets& targets, bool currentState) {
    const float x = TargetX(targets);
    // With bounds from -2 to 2, a runner at x = 1.2 gives 2 and one at exactly 0.5 still gives the
    // centre.
    const float desiredX = x > 0.5f ? bounds.x + bounds.width : (x < -0.5f ? bounds.x : 0.0f);
    const float z = LocalPoint(targets).z;
    if (currentState) {
        // Towards the side position at the height of the step before.
        const engine::Vec3 goal{desiredX, camPos_Y, z};
        camPos_X = MoveTowards(CameraPosition(targets, goal), goal, sideSpeed * targets.stepTime).x;
    } else {
        camPos_X = desiredX;
    }
    // Set after the goal above, which needs the old value. Unlike the static state, this follows
    // the runner's own height, with no speed limit.
    camPos_Y = positionOffSet.y + TargetY(targets);
    desiredPos = {desiredX, camPos_Y, z};
    return {{camPos_X, camPos_Y, z}, FollowAngles(targets)};
}

CameraStateInfo CameraCenteringState::GetVectors(const CameraTargets& targets, bool) {
    CameraStateInfo pose = Current(targets);
    if (!targets.target) return pose;
    const float targetYaw = targets.target->eulerAngles().y;
    // The shortest way round, within -180 to 180: from camera yaw 350 to target yaw 10 is +20, not
    // -340.
    difference = std::remainder(targetYaw - pose.rotations.y, 360.0f);
    const float turn =
        std::clamp(difference, -orbitingSpeed * targets.stepTime, orbitingSpeed * targets.stepTime);
    // Orbit the camera's offset from the runner about the vertical through the runner.
    const engine::Vec3 pivot = targets.target->position();
    const engine::Quat spin = glm::angleAxis(glm::radians(turn), engine::kUp);
    pose.position = pivot + spin * (pose.position - pivot);
    pose.rotations.y += turn;
    // What is left after this step: at 150 degrees per second and 0.02 s, 20 becomes 17.
    difference -= turn;
    return pose;
}

bool CameraCenteringState::RecenterCamera(const CameraTargets& targets) {
    // Called for its update of `difference`; the pose is dropped, so this does not move the
    // camera. The larger recentering component is the tolerance in degrees.
    GetVectors(targets, true);
    return std::abs(difference) <= std::max(std::abs(recenteringVector.x), std::abs(recenteringVector.y));
}

AllCameraStates::AllCameraStates() {
    // Find and the content file use these exact names.
    _staticCameraState.name = "static";
    _followCameraState.name = "follow";
    _recenterCameraState.name = "recenter";
    _flyingCameraState.name = "flying";
    _manualCameraState.name = "manual";
}

CameraState* AllCameraStates::Find(const std::string& stateName) {
    for (CameraState* s :
         std::initializer_list<CameraState*>{&_staticCameraState, &_followCameraState, &_recenterCameraState,
                                             &_flyingCameraState, &_manualCameraState})
        if (s->name == stateName) return s;
    return nullptr;
}
