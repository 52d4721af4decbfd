#pragma once
// The shapes of a sky pattern, fixed in directions of the sky: small diamonds for stars, soft
// flat puffs for clouds low over the horizon. Built once on the CPU; the same seed always gives
// the same sky.
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"

namespace engine::desktop {

struct SkyPatternVertex {
    Vec3 direction;
    float shade;  // 0 at a shape's rim, 1 at its middle
};

struct SkyPatternMesh {
    std::vector<SkyPatternVertex> vertices;
    std::vector<std::uint16_t> indices;
};

/// Empty for a plain sky.
SkyPatternMesh BuildSkyPattern(SkyPattern pattern);

}  // namespace engine::desktop
