#pragma once
// The physics layers the runner's world is sorted into. Level content puts its ground, obstacles
// and pick-ups on these layers; the runner's probes and the autoplay bot's look-ahead read them.
#include "platform/physics.h"

struct RunnerLayers {
    int ground = 8;
    int obstacle = 9;
    int player = 10;
    int pickUp = 11;
    /// The pet carrier: touched by the runner, seen by the bot, left alone by collectors and sweeps.
    int carrier = 12;

    engine::LayerMask GroundMask() const {
        return engine::Physics::LayerBit(ground) | engine::Physics::LayerBit(obstacle);
    }
};
