#pragma once
// Components on collectible objects: the kind they carry and how they stop being collectable.
#include "platform/physics.h"
#include "platform/scene.h"
#include "run_objects/pick_ups/pick_up_type.h"

class PickableObject : public engine::Component {
public:
    const PickUpType* pickUpType = nullptr;

    /// Hook for kinds whose look depends on running power-ups (the doubled pet-trail token).
    virtual void CheckExternalConditions() {}
    /// Turns the collider off so that the pick-up cannot be collected twice.
    void Check();
};

class Gem_PickableObject : public PickableObject {
public:
    engine::Ref<engine::Collider> col;
    engine::Ref<engine::GameObject> visualGem;

    void ShowGem();
    void HideGem();
};
