/*
 * Runs an activation once per reset, with activating_ blocking calls that come back while it runs.
 */
#include "run_objects/obstacles/interactable_base.h"

void InteractableBase::ActivateInteractable() {
    if (activated || activating_) return;
    activated = true;
    activating_ = true;
    InternalActivation();
    activating_ = false;
}

void InteractableBase::ForceReactivation() {
    if (activating_) return;
    // Cleared first, or ActivateInteractable would return at once.
    activated = false;
    ResetValues();
    ActivateInteractable();
}

void InteractableBase::PlaySoundEffect() {
    normalSoundEffect.Play(false);
}
