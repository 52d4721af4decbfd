#pragma once
// The parts of a world's look that live on placed set-ups: each writes its values into the
// frame's environment while it exists and puts the plain look back when it goes, so a world
// without one keeps none of the previous world's.
#include "levels/environment/environment_lighting_settings.h"
#include "platform/scene.h"

/// The world's sun and ambient light.
class WorldLightingRig : public engine::Component {
public:
    WorldLights lights;
    void OnEnable() override;
    void OnDestroy() override;
};

/// The world's colour grade.
class ColorGradeRig : public engine::Component {
public:
    engine::ColorGrade grade;
    void OnEnable() override;
    void OnDestroy() override;
};
