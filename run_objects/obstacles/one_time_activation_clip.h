#pragma once
// A timeline clip that reveals an object the first time it plays and leaves it shown from then
// on. Until its clip first plays, the object stays hidden (the timeline pauses the clip when it
// starts playing ahead of it).
#include <memory>

#include "platform/animation.h"
#include "platform/scene.h"

class OneTimeActivationBehaviour : public engine::TimelineBehaviour {
public:
    engine::Ref<engine::GameObject> _targetObject;
    bool _hasActivated = false;

    void OnClipPlay() override;
    void OnClipPause() override;
};

struct OneTimeActivationClip {
    engine::Ref<engine::GameObject> _targetObject;

    /// A timeline clip over [start, start + duration) with its own behaviour.
    engine::TimelineClip CreateClip(float start, float duration) const;
};
