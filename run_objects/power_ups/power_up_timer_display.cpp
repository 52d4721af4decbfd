/*
 * Assembles the timer panel from nested interface elements and wires it to its manager. The
 * manager sits on a transparent root and the timer on the panel below it, so hiding the timer's
 * object leaves the manager's own object active. Badge, track and fill are children of the panel
 * and vanish with it.
 */
#include "run_objects/power_ups/power_up_timer_display.h"

#include <string>

#include "platform/ui.h"
#include "run_objects/power_ups/power_up_timer.h"
#include "run_objects/power_ups/power_up_ui_manager.h"

namespace {

// A null parent leaves the new object unparented; otherwise its rect is laid out under that
// parent.
engine::UiElement* Element(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                           engine::UiRect rect, engine::Color color) {
    auto* obj = scene.CreateObject(name);
    if (parent) obj->transform()->SetParent(parent, false);
    auto* e = obj->AddComponent<engine::UiElement>();
    e->rect = rect;
    e->color = color;
    return e;
}

}  // namespace

PowerUpUIManager* BuildPowerUpTimerDisplay(engine::Scene& scene, engine::Transform* parent,
                                           const PowerUpLookUp& lookUp) {
    // Under the score and the counts, clear of the pause button.
    auto* root = Element(scene, "PowerUpDisplay", parent, {40, 360, 560, 120}, {0, 0, 0, 0});
    auto* manager = root->gameObject()->AddComponent<PowerUpUIManager>();
    // Only the address is kept, so the look-up must outlive the manager.
    manager->powerUpLookUp = &lookUp;

    auto* panel = Element(scene, "PowerUpTimer", root->transform(), {0, 0, 560, 120}, {1, 1, 1, 0.75f});
    panel->cornerRadius = 36;
    auto* timer = panel->gameObject()->AddComponent<PowerUpTimer>();
    // A pill wide enough for the longest label ("Magnet", "Shield") with room to spare.
    timer->iconImage = Element(scene, "PowerUpIcon", panel->transform(), kPowerUpBadge, {1, 1, 1, 1});
    timer->iconImage->cornerRadius = kPowerUpBadge.h / 2;
    timer->iconImage->textSize = kPowerUpBadgeTextSize;
    timer->iconImage->textColor = {0.2f, 0.25f, 0.4f, 1};
    // The bar starts 20 past the badge, at 10 + 180 + 20 = 210, and is 540 - 210 = 330 wide,
    // ending 20 short of the panel's right edge.
    timer->fillArea = {kPowerUpBadge.x + kPowerUpBadge.w + 20, 40,
                       540 - (kPowerUpBadge.x + kPowerUpBadge.w + 20), 40};
    timer->fillTrack = Element(scene, "PowerUpTrack", panel->transform(), timer->fillArea, {1, 1, 1, 1});
    timer->fillTrack->cornerRadius = 20;
    timer->fillTimer = Element(scene, "PowerUpFill", panel->transform(), timer->fillArea, {0, 0, 0, 0.6f});
    timer->fillTimer->cornerRadius = 20;
    // Needs fillArea and fillTimer in place; it shrinks the fill to zero width.
    timer->SetFill(0);
    manager->powerUpUI = timer;
    return manager;
}
