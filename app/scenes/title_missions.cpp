/*
 * Assembles the daily-mission button from an outer holder, a tappable control, an icon, a label
 * and a badge. The TitleMissionButton on the holder gets pointers to the label and badge and a
 * callback that opens the popup; the control just forwards its press to it. What the label and
 * badge show is therefore left to that component.
 */
#include "app/scenes/title_missions.h"

#include "app/scenes/scene_building.h"
#include "foundation/resource_asset.h"
#include "progression/progression_views.h"
#include "progression/title_mission_button.h"
#include "ui/ui_icons.h"
#include "ui/ui_label.h"
#include "ui/ui_manager.h"

TitleMissionButton* BuildTitleMissions(engine::Scene& scene, engine::Transform* parent,
                                       Trevik::UI::UIManager* views) {
    RegisterProgressionViews();
    // Static because the popup callback runs long after this function has returned; it uses the
    // asset without capturing it.
    static ResourceAsset popup{"ui/views/daily_missions_popup.json"};

    auto* holder = scene.CreateObject("MissionButton");
    holder->transform()->SetParent(parent);
    auto* button = holder->AddComponent<TitleMissionButton>();
    auto* control = scenes::Button(
        scene, "missions", {60, 540, 440, 180}, "", {0.55f, 0.42f, 0.9f, 1}, [button] { button->Pressed(); },
        holder->transform());
    control->cornerRadius = 90;
    // Orders build on the control's 10: icon and label at 11, badge at 12, its mark at 13. Keep
    // the steps, or the badge may be covered.
    Trevik::UI::BuildIcon(scene, control->transform(), static_cast<int>(Trevik::UI::UiIcon::Star),
                          {20, 20, 140, 140}, control->sortOrder + 1);
    auto* text = scenes::Label(scene, "MissionLabel", {160, 0, 270, 180}, "", 64, control->transform());
    text->sortOrder = control->sortOrder + 1;
    button->label = text->gameObject()->AddComponent<Trevik::UI::UILabel>();
    // Starting at x 390 and 80 wide, it ends at 470 on a 440 wide control, so it overhangs the
    // corner by 30, and by 25 at the top.
    auto* badge =
        scenes::Panel(scene, "MissionBadge", {390, -25, 80, 80}, {1, 0.3f, 0.3f, 1}, control->transform());
    badge->cornerRadius = 40;
    badge->sortOrder = control->sortOrder + 2;
    scenes::Label(scene, "MissionBadgeMark", {0, 0, 80, 80}, "!", 60, badge->transform())->sortOrder =
        badge->sortOrder + 1;
    button->badge = badge;
    button->openPopup = [views] { views->ShowUIView(popup); };
    return button;
}
