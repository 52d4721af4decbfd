/*
 * Each rig copies its values into the one shared render environment when enabled and writes
 * default ones back when destroyed. Values must be set before OnEnable, as later changes are not
 * copied by themselves.
 */
#include "levels/environment/look_rigs.h"

void WorldLightingRig::OnEnable() {
    auto& env = engine::RenderSettings::environment();
    // Only the direction counts, not its length: (0, -0.5, 0) becomes (0, -1, 0). It must not be
    // zero.
    env.lightDirection = glm::normalize(lights.direction);
    env.lightColor = lights.color;
    env.ambient = lights.ambient;
}

void WorldLightingRig::OnDestroy() {
    const engine::RenderEnvironment plain;
    auto& env = engine::RenderSettings::environment();
    env.lightDirection = plain.lightDirection;
    env.lightColor = plain.lightColor;
    env.ambient = plain.ambient;
}

void ColorGradeRig::OnEnable() {
    engine::RenderSettings::environment().grade = grade;
}

void ColorGradeRig::OnDestroy() {
    engine::RenderSettings::environment().grade = engine::ColorGrade{};
}
