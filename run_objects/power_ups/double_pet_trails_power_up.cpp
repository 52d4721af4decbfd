/*
 * Keeps a shared switch on while the power-up runs and, after each base timer step, asks the
 * pick-ups around it to check their outside conditions. Both endings, DeActivate and destruction
 * while running, clear the switch.
 */
#include "run_objects/power_ups/double_pet_trails_power_up.h"

#include <span>

#include "run_objects/pick_ups/pickable_object.h"

void DoublePetTrailsPowerUp::Activate() {
    BasePowerUp::Activate();
    if (DoublePickUpsActive) DoublePickUpsActive->SetRuntimeValue(true);
}

void DoublePetTrailsPowerUp::Step(float deltaTime) {
    BasePowerUp::Step(deltaTime);
    // The base step may just have ended the power-up, with the switch already cleared. A pause
    // stops the timer but not this check.
    if (!IsActive) return;
    const int n = engine::Physics::OverlapSphere(transform()->position(), kCheckRadius,
                                                 std::span<engine::Collider*>(colliders));
    for (int i = 0; i < n; ++i) {
        engine::Collider* hit = colliders[static_cast<size_t>(i)];
        if (hit->gameObject() == gameObject()) continue;
        if (auto* pickable = hit->GetComponent<PickableObject>()) pickable->CheckExternalConditions();
    }
}

void DoublePetTrailsPowerUp::DeActivate() {
    BasePowerUp::DeActivate();
    CleanUp();
    if (DoublePickUpsActive) DoublePickUpsActive->SetRuntimeValue(false);
}

void DoublePetTrailsPowerUp::RestoreSharedVariables() {
    BasePowerUp::RestoreSharedVariables();
    if (DoublePickUpsActive) DoublePickUpsActive->SetRuntimeValue(false);
}
