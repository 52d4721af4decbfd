#pragma once
// A set piece that moves, turns or grows between two markers as the runner approaches (a log
// rolling in, a beam swinging down). The movement is timed from the runner speed so the piece
// passes its end marker when the runner has covered `activatorRange`.
//
// On creation the component's object leaves its parent (the holder) for its grandparent, and the
// holder is hung under `actualObject`, so whatever hangs under the holder follows the movement.
#include <functional>
#include <vector>

#include "foundation/shared_variables.h"
#include "platform/tween.h"
#include "run_objects/obstacles/interactable_base.h"
#include "run_objects/obstacles/interactable_sound.h"

class Interactable_Movement : public InteractableBase {
public:
    bool positionChange = false;
    bool rotationChange = false;
    bool scaleChange = false;
    bool deActivateOnStart = false;
    engine::Transform* actualObject = nullptr;
    engine::Transform* startPosition = nullptr;
    engine::Transform* endPosition = nullptr;
    std::vector<std::function<void()>> onEventStarted;
    std::vector<std::function<void()>> onEventEnded;
    FloatVariable* characterSpeed = nullptr;
    float activatorRange = 30;
    engine::Ease ease = engine::Ease::Linear;
    /// The holder, found at creation.
    engine::Transform* parentObject = nullptr;
    /// The last movement started.
    engine::Sequence tweenSequence;
    /// Stops the movement's sound; empty when none plays.
    InteractableSoundStop OnEndSoundEffect;

    /// Stops the sound and every running tween of the movement.
    void StopMoving();
    /// Stops the sound and tells onEventEnded that the movement is over.
    void OnEventEnded();
    /// Seconds the movement takes at the current runner speed.
    float MovementDuration() const;
    /// Tweens of the current movement still running.
    int RunningTweens() const;

    void OnDestroy() override;

protected:
    void OnCreated() override;
    void ResetValues() override;
    void InternalActivation() override;

private:
    void KillTweens();
    void StopSound();
    void ReactivateLinked();
    void StartTween(engine::Tween tween);

    std::vector<engine::Sequence, engine::ObjectAllocator<engine::Sequence>> sequences_;  // in object memory
    int pendingTweens_ = 0;
    bool mirrorApplied_ = false;
};
