/*
 * Moves, turns and scales an object between two markers, with one tween sequence for each property
 * that changes. Creation rearranges the hierarchy and poses the object at its start; activation
 * restarts linked pieces, starts the sound, runs the start callbacks and then launches the tweens.
 * pendingTweens_ counts the sequences yet to arrive, and the last one ends the event. A null
 * parentObject marks a failed setup, and both reset and activation then do nothing.
 */
#include "run_objects/obstacles/interactable_movement.h"

#include <utility>

#include "foundation/logger.h"
#include "run_objects/obstacles/interactable_in_scene_object.h"

void Interactable_Movement::OnCreated() {
    engine::Transform* self = transform();
    parentObject = self->parent();
    if (!parentObject || !actualObject || !startPosition || !endPosition) {
        Logger::LogError("Interactable_Movement is missing its holder, moving object or markers",
                         gameObject());
        parentObject = nullptr;
        return;
    }
    // This object leaves the holder before the holder is moved, so it neither follows the movement
    // nor goes inactive with the holder, and the sensor can still wake it.
    self->SetParent(parentObject->parent(), true);
    parentObject->SetParent(actualObject, true);
    ResetValues();
}

void Interactable_Movement::ResetValues() {
    if (!parentObject) return;
    // A tween left running would overwrite the pose set below.
    KillTweens();
    if (positionChange) {
        actualObject->setPosition(startPosition->position());
        parentObject->setLocalPosition(engine::Vec3(0.0f));
    }
    if (rotationChange) {
        // A mirrored holder turns the other way. The marker is mirrored once: reactivations must
        // not flip it back and forth.
        if (!mirrorApplied_ && parentObject->localScale().x < 0) {
            // Only z survives, with its sign turned: a z of 30 makes the marker's angles (0, 0,
            // -30).
            const float z = startPosition->localEulerAngles().z;
            startPosition->setLocalEulerAngles(engine::Vec3(0, 0, -z));
            mirrorApplied_ = true;
        }
        actualObject->setRotation(startPosition->rotation());
        parentObject->setLocalRotation(engine::Quat(1, 0, 0, 0));
    }
    if (scaleChange) {
        actualObject->setLocalScale(startPosition->localScale());
        parentObject->setLocalScale(engine::Vec3(1.0f));
    }
    if (deActivateOnStart) parentObject->gameObject()->SetActive(false);
}

float Interactable_Movement::MovementDuration() const {
    const float speed = characterSpeed ? characterSpeed->RuntimeValue : 0.0f;
    // A stopped runner would stretch the movement forever: finish at once instead.
    if (!(speed > 0.0f) || !(activatorRange > 0.0f)) return 0.0f;
    // Twice the time the runner needs for the range, because the position tween covers twice the
    // distance between the markers. At range 30 and speed 10 it lasts 6 seconds; with linear
    // easing the piece is at its end marker after 3, when the runner has covered 30.
    return activatorRange / speed * 2.0f;
}

void Interactable_Movement::InternalActivation() {
    if (!parentObject) return;
    ReactivateLinked();
    KillTweens();
    // The next line overwrites the stored stop, so an earlier sound must end first or nothing here
    // could stop it.
    StopSound();
    OnEndSoundEffect = normalSoundEffect.Play(false);
    parentObject->gameObject()->SetActive(true);
    for (auto& cb : onEventStarted)
        if (cb) cb();

    const float duration = MovementDuration();
    if (characterSpeed == nullptr || !(characterSpeed->RuntimeValue > 0.0f))
        Logger::LogWarning("Interactable_Movement: runner speed is not positive, the movement ends at once",
                           gameObject());
    if (positionChange) {
        // The target lies as far beyond the end marker as that is from the start: from 0 to 10
        // gives 20. Rotation and scale finish at the marker's own values.
        const engine::Vec3 end = endPosition->position();
        StartTween(engine::Tweens::Move(actualObject, end + (end - startPosition->position()), duration));
    }
    if (rotationChange)
        StartTween(engine::Tweens::RotateQuaternion(actualObject, endPosition->rotation(), duration));
    if (scaleChange) StartTween(engine::Tweens::Scale(actualObject, endPosition->localScale(), duration));
    // With no property set to change there is no completion to wait for, so the event ends here.
    if (sequences_.empty()) OnEventEnded();
}

void Interactable_Movement::StartTween(engine::Tween tween) {
    tween.SetEase(ease);
    auto seq = engine::Tweens::NewSequence();
    seq.Append(tween);
    seq.SetLink(engine::Ref<engine::Component>(this));
    ++pendingTweens_;
    // The movement is over once its last property arrives: onEventEnded fires once.
    seq.OnComplete([this] {
        // With position and rotation both changing the count goes 2, 1, 0, and the event ends at
        // 0. The test for more than 0 ignores a completion that arrives after KillTweens.
        if (pendingTweens_ > 0 && --pendingTweens_ == 0) OnEventEnded();
    });
    sequences_.push_back(seq);
    tweenSequence = seq;
}

void Interactable_Movement::ReactivateLinked() {
    auto* linked = gameObject()->GetComponentInChildren<InSceneObject>();
    if (!linked) return;
    for (engine::Transform* child : linked->Children()) {
        // The interactable may sit above the linked child, so it is searched for upwards. This
        // piece itself is skipped.
        auto* other = child->gameObject()->GetComponentInParent<InteractableBase>();
        if (other && other != this) other->ForceReactivation();
    }
}

void Interactable_Movement::StopMoving() {
    StopSound();
    KillTweens();
}

void Interactable_Movement::OnEventEnded() {
    StopSound();
    for (auto& cb : onEventEnded)
        if (cb) cb();
}

int Interactable_Movement::RunningTweens() const {
    int n = 0;
    for (const auto& s : sequences_) n += s.IsActive();
    return n;
}

void Interactable_Movement::KillTweens() {
    // Zeroed before the kills, so that stopping a movement does not report it as ended.
    pendingTweens_ = 0;
    for (const auto& s : sequences_) s.Kill();
    sequences_.clear();
    tweenSequence = {};
}

void Interactable_Movement::StopSound() {
    // The member is emptied before the call, so a second StopSound does nothing.
    const InteractableSoundStop stop = std::exchange(OnEndSoundEffect, {});
    if (stop) stop();
}

void Interactable_Movement::OnDestroy() {
    StopSound();
    KillTweens();
}
