#pragma once
// The runner's sensor: every frame, interactables within reach are activated (each only once).
// It looks only at the interactables' own layer, into a buffer reused every frame.
#include <array>

#include "platform/physics.h"
#include "run_objects/obstacles/interactable_layer.h"

class Player_InteractableActivator : public engine::Component {
public:
    static constexpr size_t kBufferSize = 20;

    float activatorRange = 20;
    engine::LayerMask layerMask = InteractableMask();

    void Update() override;

private:
    std::array<engine::Collider*, kBufferSize> colliders{};
};
