#include "backends/desktop/sky_pattern.h"

#include <cmath>
#include <numbers>

namespace engine::desktop {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

/// A small, fixed sequence of fractions in [0, 1): the sky is the same on every machine and run.
class Scatter {
public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t state_ = 20261224u;
};

Vec3 Direction(float azimuth, float elevation) {
    return {std::cos(elevation) * std::sin(azimuth), std::sin(elevation),
            std::cos(elevation) * std::cos(azimuth)};
}

/// A flat shape around direction `centre`: `points` on an ellipse of the given angular half
/// sizes (radians) fanned from the middle.
void AddShape(SkyPatternMesh& m, Vec3 centre, float halfWidth, float halfHeight, int points) {
    const Vec3 east = glm::normalize(glm::cross(kUp, centre));
    const Vec3 north = glm::cross(centre, east);
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    m.vertices.push_back({centre, 1.0f});
    for (int i = 0; i < points; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(points);
        const Vec3 d = centre + east * (std::cos(a) * std::tan(halfWidth)) +
                       north * (std::sin(a) * std::tan(halfHeight));
        m.vertices.push_back({glm::normalize(d), 0.0f});
    }
    for (int i = 0; i < points; ++i)
        for (int k : {0, 1 + i, 1 + (i + 1) % points})
            m.indices.push_back(static_cast<std::uint16_t>(base + k));
}
}  // namespace

SkyPatternMesh BuildSkyPattern(SkyPattern pattern) {
    SkyPatternMesh m;
    Scatter s;
    const float degree = kPi / 180.0f;
    if (pattern == SkyPattern::Stars) {
        // Twinkles all round, thickest low down: the run's camera looks down the track and sees
        // the sky only up to some 15 degrees; none in the haze right over the horizon.
        for (int i = 0; i < 360; ++i) {
            const float azimuth = 2.0f * kPi * s.Next();
            const float u = s.Next();
            const float elevation = (5.0f + 75.0f * u * u) * degree;
            const float size = (0.3f + 0.3f * s.Next()) * degree;
            AddShape(m, Direction(azimuth, elevation), size, size, 4);
        }
    } else if (pattern == SkyPattern::Clouds) {
        // Puffs of three to four lumps, low over the horizon.
        for (int i = 0; i < 30; ++i) {
            const float azimuth = 2.0f * kPi * s.Next();
            const float elevation = (5.0f + 22.0f * s.Next()) * degree;
            const float width = (4.0f + 5.0f * s.Next()) * degree;
            const int lumps = 3 + static_cast<int>(s.Next() * 2.0f);
            for (int k = 0; k < lumps; ++k) {
                const float along =
                    (static_cast<float>(k) - 0.5f * static_cast<float>(lumps - 1)) * width * 0.7f;
                const float lift = (k == lumps / 2 ? 0.6f : 0.2f) * width * (0.5f + 0.5f * s.Next());
                const Vec3 centre = Direction(azimuth + along / std::cos(elevation), elevation + lift * 0.5f);
                AddShape(m, centre, width * (0.55f + 0.2f * s.Next()), width * (0.3f + 0.12f * s.Next()), 10);
            }
        }
    }
    return m;
}

}  // namespace engine::desktop
