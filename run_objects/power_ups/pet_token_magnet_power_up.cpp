/*
 * Adds the extra reach to a shared range variable on activation and subtracts the same amount when
 * it ends.
 */
#include "run_objects/power_ups/pet_token_magnet_power_up.h"

void PetTokenMagnetPowerUp::Setup() {
    BasePowerUp::Setup();
    if (_pickUpRange) _pickUpRange->RuntimeValue = _pickUpRange->GetInitialeValue();
}

void PetTokenMagnetPowerUp::Activate() {
    // A second pick-up while active adds nothing: with an extra of 2, a range of 3 becomes 5 and
    // stays 5.
    if (!IsActive && _pickUpRange) _pickUpRange->RuntimeValue += _magnetExtraRange;
    BasePowerUp::Activate();
}

void PetTokenMagnetPowerUp::DeActivate() {
    if (!IsActive) return;
    BasePowerUp::DeActivate();
    CleanUp();
    if (_pickUpRange) _pickUpRange->RuntimeValue -= _magnetExtraRange;
}

void PetTokenMagnetPowerUp::RestoreSharedVariables() {
    BasePowerUp::RestoreSharedVariables();
    if (_pickUpRange) _pickUpRange->RuntimeValue -= _magnetExtraRange;
}
