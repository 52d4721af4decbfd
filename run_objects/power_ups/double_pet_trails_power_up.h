#pragma once
// Doubles the pet-trail tokens while it runs: publishes the switch and lets the pick-ups nearby
// update their look every frame.
#include <array>

#include "run_objects/power_ups/base_power_up.h"

class BoolVariable;

class DoublePetTrailsPowerUp : public BasePowerUp {
public:
    static constexpr int kBufferSize = 20;
    static constexpr float kCheckRadius = 30;

    BoolVariable* DoublePickUpsActive = nullptr;
    std::array<engine::Collider*, kBufferSize> colliders{};

    void Activate() override;
    void Step(float deltaTime) override;
    void DeActivate() override;

protected:
    void RestoreSharedVariables() override;
};
