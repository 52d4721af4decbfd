#pragma once
// A world's look, authored per world and named by its catalogue's `LightingSettings`: fog, sky,
// the far scenery that travels with the runner, the lights, an optional colour grade and the
// track's bend. Every part but fog and sky may be left out; a world without one keeps none of
// the previous world's.
#include <optional>
#include <string>
#include <vector>

#include "levels/environment/curved_world_values.h"
#include "levels/model_asset.h"
#include "platform/render.h"

/// The sky's material: a gradient from the horizon up.
struct SkyMaterial {
    engine::Color top{0.35f, 0.62f, 0.95f};
    engine::Color horizon{0.80f, 0.90f, 1.0f};
};

/// The sky's texture: a pattern over the gradient.
struct SkyTexture {
    engine::SkyPattern pattern = engine::SkyPattern::Plain;
    engine::Color color{1, 1, 1};
};

/// The world's lights: one sun and the ambient light.
struct WorldLights {
    engine::Vec3 direction{-0.4f, -1.0f, 0.35f};
    engine::Color color{1.0f, 0.97f, 0.9f};
    engine::Color ambient{0.45f, 0.47f, 0.55f};
};

/// The track-bend set-up.
struct CurveWorldSettings {
    CurvedWorldValues curveValues_X;
};

struct EnvironmentLightingSettings {
    /// The content file it was read from.
    std::string path;
    /// Far scenery placed around the runner and carried along with it.
    std::optional<std::vector<ModelPart>> horizonPrefab;
    engine::Color fogColor{0.80f, 0.90f, 1.0f};
    engine::FogMode mode = engine::FogMode::Linear;
    /// Fog start (x) and end (y).
    engine::Vec2 fogDistance{40, 140};
    SkyTexture skyBoxTexture;
    SkyMaterial skyboxMaterial;
    std::optional<engine::ColorGrade> postprocessPrefab;
    std::optional<WorldLights> lightingPrefab;
    std::optional<CurveWorldSettings> CurveWorldPrefab;

    const std::optional<std::vector<ModelPart>>& GetHorizonPrefab() const { return horizonPrefab; }
    const std::optional<engine::ColorGrade>& GetPostProcessPrefab() const { return postprocessPrefab; }
    const std::optional<WorldLights>& GetlightingPrefab() const { return lightingPrefab; }
    const std::optional<CurveWorldSettings>& GetCurveWorldPrefab() const { return CurveWorldPrefab; }
};
