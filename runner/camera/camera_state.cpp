/*
 * Holds what the camera states share: the stay-put pose, the cached transition lookup and the
 * poses relative to the target.
 */
#include "runner/camera/camera_state.h"

CameraStateInfo CameraState::GetVectors(const CameraTargets& targets, bool) {
    return Current(targets);
}

const CameraTransitionInfomation* CameraState::GetTransitionTime(const CameraState* to) {
    const auto cached = static_cast<size_t>(previousInfo_);
    // The cached entry's `to` is checked again because the list can be refilled after the lookup.
    if (previousInfo_ >= 0 && cached < transitions.size() && transitions[cached].to == to)
        return &transitions[cached];
    // With duplicate entries for one state, the first wins.
    for (size_t i = 0; i < transitions.size(); ++i)
        if (transitions[i].to == to) {
            previousInfo_ = static_cast<int>(i);
            return &transitions[i];
        }
    return nullptr;
}

CameraStateInfo CameraState::Current(const CameraTargets& targets) {
    if (!targets.camera) return {};
    return {targets.camera->position(), targets.camera->eulerAngles()};
}

engine::Vec3 CameraState::LocalPoint(const CameraTargets& targets) const {
    return targets.target ? targets.target->TransformPoint(positionOffSet) : positionOffSet;
}

engine::Vec3 CameraState::FollowAngles(const CameraTargets& targets) const {
    // Only the target's yaw is followed, so its pitch and roll never tilt the camera.
    const float yaw = targets.target ? targets.target->eulerAngles().y : 0.0f;
    return {rotationOffSet.x, yaw + rotationOffSet.y, rotationOffSet.z};
}
