/*
 * Hides the target whenever the clip pauses before its first play, then shows it for good.
 */
#include "run_objects/obstacles/one_time_activation_clip.h"

void OneTimeActivationBehaviour::OnClipPlay() {
    if (_hasActivated) return;
    if (auto* target = _targetObject.get()) target->SetActive(true);
    // Set even when the target is gone, so the one activation is spent either way.
    _hasActivated = true;
}

void OneTimeActivationBehaviour::OnClipPause() {
    if (_hasActivated) return;
    if (auto* target = _targetObject.get()) target->SetActive(false);
}

engine::TimelineClip OneTimeActivationClip::CreateClip(float start, float duration) const {
    auto behaviour = std::make_shared<OneTimeActivationBehaviour>();
    behaviour->_targetObject = _targetObject;
    return {"OneTimeActivation", start, duration, std::move(behaviour)};
}
