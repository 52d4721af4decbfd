#pragma once
// A set piece that is hidden until the runner comes near, then revealed with its sound.
#include "run_objects/obstacles/interactable_base.h"

class Interactable_Enabler : public InteractableBase {
public:
    engine::GameObject* Object = nullptr;

protected:
    void OnCreated() override;
    void InternalActivation() override;

private:
    engine::Ref<engine::GameObject> object_;
};
