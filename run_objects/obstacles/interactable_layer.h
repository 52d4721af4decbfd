#pragma once
// Interactables sit on a physics layer of their own, so that the runner's activation sensor
// sees only them and busy stretches of track cannot crowd them out of its bounded buffer.
#include "platform/physics.h"

constexpr int kInteractableLayer = 12;

constexpr engine::LayerMask InteractableMask() {
    return engine::Physics::LayerBit(kInteractableLayer);
}
