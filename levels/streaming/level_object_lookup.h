#pragma once
// What the level content knows of an object placed by streaming, for reports that name what the
// runner ran into (the crash report).
#include <string>

#include "platform/scene.h"

/// The level block of the segment `object` was placed in, or "" when it belongs to no segment.
std::string LevelBlockOf(const engine::GameObject& object);
/// The model `object` was made from, without its content file ("hanging_beam"), or "" when it
/// belongs to no segment.
std::string ObstacleKindOf(const engine::GameObject& object);
