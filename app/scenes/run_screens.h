#pragma once
// Plain in-run screens: the pause control, a pause panel with resume and home, and a short
// "run over" card. The full revive and game-over screens replace them later.
#include "platform/scene.h"
#include "platform/ui.h"

struct RunScreens {
    engine::GameObject* hud = nullptr;         // pause button and score
    engine::GameObject* pausePanel = nullptr;  // resume, home
    engine::GameObject* endCard = nullptr;     // shown when the run is lost
    engine::UiElement* score = nullptr;
    engine::UiElement* counts = nullptr;  // tokens and gems
    engine::UiElement* flash = nullptr;   // white over everything but the panels, hidden
};

RunScreens BuildRunScreens(engine::Scene& scene);
