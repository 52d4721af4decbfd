#pragma once
// Base of the set pieces that come to life as the runner approaches. The runner's sensor calls
// ActivateInteractable(); each interactable runs once until ForceReactivation() runs it again.
#include "platform/scene.h"
#include "run_objects/obstacles/interactable_sound.h"

class InteractableBase : public engine::Component {
public:
    bool activated = false;
    InteractableSound normalSoundEffect;

    void Awake() override { OnCreated(); }

    /// Runs the activation the first time only.
    void ActivateInteractable();
    /// Resets and runs the activation again. Ignored while this interactable's own activation
    /// is running, so that linked pieces that point back at each other cannot recurse.
    void ForceReactivation();
    void PlaySoundEffect();
    bool IsActivating() const { return activating_; }

protected:
    virtual void OnCreated() {}
    virtual void ResetValues() {}
    virtual void InternalActivation() { PlaySoundEffect(); }

private:
    bool activating_ = false;
};
