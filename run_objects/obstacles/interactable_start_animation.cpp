/*
 * Keeps an animator disabled until activation, then enables it, shows the prop and starts a sound
 * that may be delayed. ForceReactivation goes through ResetValues, which drops a waiting sound and
 * disables the animator for a fresh start.
 */
#include "run_objects/obstacles/interactable_start_animation.h"

#include "foundation/logger.h"

void Interactable_StartAnimation::OnCreated() {
    animator_ = animator;
    prop_ = obstacleProp;
    if (disablePropOnStart)
        if (auto* p = prop_.get()) p->SetActive(false);
    if (auto* a = animator_.get())
        a->setEnabled(false);
    else
        Logger::LogError("Interactable_StartAnimation has no animator to play", gameObject());
}

void Interactable_StartAnimation::ResetValues() {
    // Enabling again restarts the animation from its first pose; a sound still waiting is dropped.
    tasks().Stop(soundTask_);
    soundTask_ = {};
    if (auto* a = animator_.get()) a->setEnabled(false);
}

void Interactable_StartAnimation::InternalActivation() {
    // Kept so that ResetValues can stop a sound that is still waiting.
    soundTask_ = tasks().Start(DelayedSound());
    if (auto* p = prop_.get()) p->SetActive(true);
    if (auto* a = animator_.get()) a->setEnabled(true);
    if (playCharacterReactionSound && ObjectFallingCharacterSoundEvent && !RunnerIsFlying())
        ObjectFallingCharacterSoundEvent->Raise();
}

engine::Task Interactable_StartAnimation::DelayedSound() {
    // A delay of zero or less plays the sound without waiting.
    if (delaySoundEffect > 0) co_await engine::WaitSeconds(delaySoundEffect);
    PlaySoundEffect();
}

// Without a booster variable the runner counts as not flying, so the reaction event may be raised.
bool Interactable_StartAnimation::RunnerIsFlying() const {
    return flyingBooster && flyingBooster->RuntimeValue > 0;
}
