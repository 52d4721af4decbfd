/*
 * Turns a sideways position into a lane x, first by looking up the rounded lane index and, if that
 * lane is missing, by scanning for the closest one.
 */
#include "runner/lane_math.h"

#include <cmath>

#include "foundation/logger.h"

int32_t RoundToLane(float value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

std::optional<float> NearestLaneX(const CharacterSettings& settings, float x,
                                  const engine::GameObject* context) {
    // Without this guard a zero width or a non-finite x would reach the cast to int. At width 2, x
    // 2.9 gives 1.45 and so lane 1.
    if (settings.laneWidth > 0 && std::isfinite(x)) {
        if (const float* laneX = settings.lanes.Find(RoundToLane(x / settings.laneWidth))) return *laneX;
    }
    std::optional<float> best;
    for (const auto& [lane, laneX] : settings.lanes)
        if (!best || std::fabs(laneX - x) < std::fabs(*best - x)) best = laneX;
    if (best)
        Logger::LogWarning("Runner at x " + std::to_string(x) + " is off the lanes; using the nearest lane",
                           context);
    else
        Logger::LogError("Character settings have no lanes", context);
    return best;
}
