#pragma once
// A pet carrier as a player sees it: floating across the track ahead, from one side to the other.
// The bot aims for where it will be when the runner gets there.
#include <optional>

#include "platform/math.h"
#include "runner/runner_layers.h"

struct SeenCarrier {
    float x = 0;         // across the track
    float distance = 0;  // ahead of the runner
};

/// The nearest carrier ahead within `lookAhead`, from a physics query of the carrier layer.
std::optional<SeenCarrier> LookForCarrier(const engine::Vec3& runner, const RunnerLayers& layers,
                                          float lookAhead);

/// Where a carrier at `x` moving at `vx` will be after `t` seconds, turning back at -w and w.
float CarrierXAfter(float x, float vx, float t, float w);
