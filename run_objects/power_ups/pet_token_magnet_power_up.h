#pragma once
// Widens the token and gem reach while it runs.
#include "run_objects/power_ups/base_power_up.h"

class PetTokenMagnetPowerUp : public BasePowerUp {
public:
    /// The shared reach variable the consumable collector's soft reach refers to.
    FloatVariable* _pickUpRange = nullptr;
    float _magnetExtraRange = 2;

    void Setup() override;
    void Activate() override;
    void DeActivate() override;

protected:
    void RestoreSharedVariables() override;
};
