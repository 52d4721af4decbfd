/*
 * Puts together the run's interface: registers the view types, hangs a manager with its two layers
 * on one root object, and fills the manager's context. The session and currency go in as pointers,
 * the bonus rows as copies. The power-up timer is attached from the creation callback, because it
 * needs the gameplay view's own area.
 */
#include "app/scenes/run_screens.h"

#include "app/run_assets.h"
#include "app/scenes/run_pick_ups.h"
#include "flow/screens/ui_gameplay_screen.h"
#include "levels/level_content.h"
#include "run_objects/power_ups/power_up_ui_manager.h"

void BuildRunScreens(engine::Scene& scene, RunScreens& out, std::function<void()> leaveToTitle) {
    RegisterRunScreenViews();
    auto* root = scene.CreateObject("Interface");
    auto* manager = root->AddComponent<UIManagerInGameScreen>();
    manager->screenLayer = root->CreateChild("ScreenLayer")->transform();
    manager->overlayLayer = root->CreateChild("OverlayLayer")->transform();
    RunScreenContext& context = manager->context;
    context.session = &RunAssets::Session();
    context.currency = &RunAssets::Currency();
    for (const GemMultiplierStats& row : StaticLevelContent().gemData.allGemMultiplierStats)
        context.bonusTable.push_back({row.scoreRequired, row.gemAmount});
    context.leaveToTitle = std::move(leaveToTitle);
    // The in-run screen hosts the power-up timer (which shows a power-up already running).
    manager->onViewCreated = [&out, &scene](Trevik::UI::UIView& view) {
        // Views of another type fail the cast and leave `out.powerUpTimer` as it was.
        if (auto* gameplay = dynamic_cast<UIGameplayScreen*>(&view))
            out.powerUpTimer =
                engine::Ref<PowerUpUIManager>(AddPowerUpTimerDisplay(scene, gameplay->powerUpArea()));
    };
    out.manager = manager;
}
