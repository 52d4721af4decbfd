// The values of the frame's environment that the game and the renderer must agree on.
#include <algorithm>
#include <cmath>

#include "platform/render.h"

namespace engine {

// Both exponential modes are scaled to reach 1 - e^-3, about 95% fog, at `end`. With end 100 the
// plain mode gives 0.03, and 0.03 * 100 = 3; the squared mode gives 0.0173, and 1.73 squared is 3.
float FogDensity(FogMode mode, float end) {
    if (end <= 0) return 0;
    switch (mode) {
        case FogMode::Exponential:
            return 3.0f / end;
        case FogMode::ExponentialSquared:
            return std::sqrt(3.0f) / end;
        case FogMode::Linear:
            break;
    }
    return 0;
}

float FogAmount(FogMode mode, float start, float end, float distance) {
    const float d = std::max(distance, 0.0f);
    switch (mode) {
        case FogMode::Exponential:
            return 1.0f - std::exp(-FogDensity(mode, end) * d);
        case FogMode::ExponentialSquared: {
            const float x = FogDensity(mode, end) * d;
            return 1.0f - std::exp(-x * x);
        }
        case FogMode::Linear:
            break;
    }
    // An empty or reversed range becomes a step at `end`, which also keeps the division below away
    // from zero.
    if (end <= start) return d >= end ? 1.0f : 0.0f;
    return std::clamp((d - start) / (end - start), 0.0f, 1.0f);
}

float WorldBend::OffsetAt(float z) const {
    // Clamped so that nothing behind the pivot bends.
    const float ahead = std::max(z - pivot.z, 0.0f) / kUnit;
    return amount * ahead * ahead;
}

void RenderSettings::ResetEnvironment() {
    environment() = RenderEnvironment{};
}

}  // namespace engine
