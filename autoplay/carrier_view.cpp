/*
 * Finds the nearest carrier ahead of the runner with one physics box query, and predicts where a
 * carrier turning back at both edges will be after a given time.
 */
#include "autoplay/carrier_view.h"

#include <array>
#include <cmath>

#include "platform/physics.h"

std::optional<SeenCarrier> LookForCarrier(const engine::Vec3& runner, const RunnerLayers& layers,
                                          float lookAhead) {
    std::array<engine::Collider*, 8> found{};
    const engine::Vec3 centre{0, runner.y + 1.5f, runner.z + lookAhead / 2};
    const engine::Vec3 half{6, 3, lookAhead / 2};
    const int n = engine::Physics::OverlapBox(centre, half, found, engine::Quat(1, 0, 0, 0),
                                              engine::Physics::LayerBit(layers.carrier),
                                              engine::QueryTriggerInteraction::Collide);
    std::optional<SeenCarrier> nearest;
    for (int i = 0; i < n; ++i) {
        const engine::Vec3 p = found[static_cast<size_t>(i)]->transform()->position();
        // A collider can reach into the box while its origin is already behind the runner.
        if (p.z < runner.z) continue;
        const SeenCarrier seen{p.x, p.z - runner.z};
        if (!nearest || seen.distance < nearest->distance) nearest = seen;
    }
    return nearest;
}

float CarrierXAfter(float x, float vx, float t, float w) {
    if (w <= 0) return 0;
    // Fold the straight path back into [-w, w]: it turns at either end.
    const float period = 4 * w;
    // For x 1, vx 2, t 2 and w 2, along is 7 of a period of 8; past 4 it is on the way back,
    // giving 6 - 7 = -1.
    float along = std::fmod(x + vx * t + w, period);
    // fmod keeps the sign of a negative sum.
    if (along < 0) along += period;
    return along <= 2 * w ? along - w : 3 * w - along;
}
