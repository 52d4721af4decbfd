#include "app/scenes/run_screens.h"

#include "app/scenes/scene_building.h"
#include "foundation/shared_assets.h"

RunScreens BuildRunScreens(engine::Scene& scene) {
    using namespace scenes;
    RunScreens s;
    s.hud = scene.CreateObject("RunHud");
    Button(
        scene, "pause", {900, 80, 140, 140}, "II", {1, 1, 1, 0.85f},
        [] { SharedAssets::Event(SharedNames::PauseGameEvent).Raise(); }, s.hud->transform())
        ->textColor = {0.2f, 0.25f, 0.4f, 1};
    s.score = Label(scene, "Score", {40, 90, 600, 120}, "0", 80, s.hud->transform());
    s.score->align = engine::TextAlign::Left;
    s.counts = Label(scene, "Counts", {40, 200, 800, 80}, "", 48, s.hud->transform());
    s.counts->align = engine::TextAlign::Left;

    s.flash = Panel(scene, "ScreenFlash", {0, 0, engine::kUiWidth, engine::kUiHeight}, {1, 1, 1, 1});
    s.flash->cornerRadius = 0;
    s.flash->sortOrder = 15;
    s.flash->gameObject()->SetActive(false);

    s.pausePanel = scene.CreateObject("PausePanel");
    auto* dim = Panel(scene, "Dim", {0, 0, engine::kUiWidth, engine::kUiHeight}, {0, 0, 0.1f, 0.55f},
                      s.pausePanel->transform());
    dim->cornerRadius = 0;
    dim->sortOrder = 20;
    auto* card = Panel(scene, "Card", {140, 560, 800, 800}, {1, 1, 1, 0.95f}, s.pausePanel->transform());
    card->sortOrder = 21;
    auto* title = Label(scene, "Paused", {140, 620, 800, 140}, "Paused", 100, s.pausePanel->transform());
    title->textColor = {0.2f, 0.25f, 0.4f, 1};
    title->sortOrder = 22;
    Button(
        scene, "resume", {290, 820, 500, 170}, "Resume", {0.3f, 0.75f, 0.35f, 1},
        [] { SharedAssets::Event(SharedNames::ResumeGameEvent).Raise(); }, s.pausePanel->transform())
        ->sortOrder = 23;
    Button(
        scene, "home", {290, 1060, 500, 170}, "Home", {0.95f, 0.55f, 0.3f, 1},
        [] { SharedAssets::Event(SharedNames::ReturnHomeEvent).Raise(); }, s.pausePanel->transform())
        ->sortOrder = 23;
    s.pausePanel->SetActive(false);

    s.endCard = scene.CreateObject("EndCard");
    auto* endBg = Panel(scene, "EndBg", {140, 700, 800, 400}, {1, 1, 1, 0.95f}, s.endCard->transform());
    endBg->sortOrder = 30;
    auto* endText =
        Label(scene, "EndText", {140, 780, 800, 200}, "Oops! Run over", 90, s.endCard->transform());
    endText->textColor = {0.2f, 0.25f, 0.4f, 1};
    endText->sortOrder = 31;
    s.endCard->SetActive(false);
    return s;
}
