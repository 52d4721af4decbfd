#pragma once
#include "platform/math.h"

/// Where the companion runs beside the character (in the character's own frame: x to its right,
/// z ahead) and how far behind the character's moves it follows.
struct MimicControllerSettings {
    engine::Vec3 positionOffSet{1.3f, 0.0f, -0.8f};
    float delay = 0.3f;
};
