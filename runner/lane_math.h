#pragma once
// Lane lookups shared by the controller and the lane change: positions to lane indices with the
// game's rounding (nearest, halves to even).
#include <cstdint>
#include <optional>

#include "runner/character_settings.h"

namespace engine {
class GameObject;
}

/// Nearest integer, halves to the even neighbour.
int32_t RoundToLane(float value);

/// The x of the lane the position rounds to; when that lane is not authored, logs and uses the
/// nearest authored lane instead. None when there are no lanes at all.
std::optional<float> NearestLaneX(const CharacterSettings& settings, float x,
                                  const engine::GameObject* context);
