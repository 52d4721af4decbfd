#pragma once
// Builds the in-run power-up display: a panel under the score with the kind's badge and its
// time bar. The caller fills in the kinds and their time variables.
#include "platform/scene.h"
#include "platform/ui.h"
#include "run_objects/power_ups/power_up_look_up.h"

class PowerUpUIManager;

/// The badge within the panel (interface pixels) and the size of its label.
inline constexpr engine::UiRect kPowerUpBadge{10, 10, 180, 100};
inline constexpr float kPowerUpBadgeTextSize = 36;

PowerUpUIManager* BuildPowerUpTimerDisplay(engine::Scene& scene, engine::Transform* parent,
                                           const PowerUpLookUp& lookUp);
