#pragma once
// Holds a model's limb bodies frozen until released.
//   Activate   <- the runner crashes (limbs fall)
//   Deactivate <- the runner is revived
#include <vector>

#include "platform/physics.h"
#include "platform/scene.h"

class RagdollController : public engine::Component {
public:
    std::vector<engine::Rigidbody*> rigidbodies;

    void Awake() override;
    void Activate();
    void Deactivate();
};
