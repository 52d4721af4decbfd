#pragma once
// Reach settings shared by the collectors. Extra reaches refer to shared variables, so a power-up
// widens the reach by changing the variable.
#include "foundation/shared_variables.h"
#include "platform/physics.h"

struct PickUpCollectorSettings {
    float defaultPickUpRange = 1;
    FloatReference softPickUpRange;
    FloatReference hardPickUpRange;
    FloatReference powerUpPickUpRange;
    engine::LayerMask pickupsLayer = 0;

    float SoftPickUpRange() const { return defaultPickUpRange + softPickUpRange.Value(); }
    float HardPickUpRange() const { return defaultPickUpRange + hardPickUpRange.Value(); }
    float PowerUpPickUpRange() const { return defaultPickUpRange + powerUpPickUpRange.Value(); }
};
