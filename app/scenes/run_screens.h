#pragma once
// The run scene's screens: the view manager with its screen and overlay layers, given the run's
// record, the gem store, the bonus table and the way back to the title. Each in-run screen it
// opens gets the power-up timer.
#include <functional>

#include "flow/screens/ui_manager_in_game_screen.h"
#include "platform/scene.h"

class PowerUpUIManager;

struct RunScreens {
    UIManagerInGameScreen* manager = nullptr;
    /// The power-up timer on the in-run screen while that screen is up.
    engine::Ref<PowerUpUIManager> powerUpTimer;
};

/// Builds the screens into `out` (which must outlive the scene's views).
void BuildRunScreens(engine::Scene& scene, RunScreens& out, std::function<void()> leaveToTitle);
