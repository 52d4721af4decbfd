/*
 * Registers the missions and booster popups under their class names, each with the controls and
 * elements its own class lists. The names are plain strings, so renaming a class does not change
 * the registered name.
 */
#include "progression/progression_views.h"

#include "progression/ui_booster_popup.h"
#include "progression/ui_daily_missions_popup.h"
#include "ui/view_types.h"

using Trevik::UI::ViewKind;
using Trevik::UI::ViewTypes;

void RegisterProgressionViews() {
    ViewTypes::Register(ViewTypes::Of<UI_BoosterPopup>(
        "UI_BoosterPopup", ViewKind::Popup, UI_BoosterPopup::Controls(), UI_BoosterPopup::Elements()));
    ViewTypes::Register(ViewTypes::Of<UI_DailyMissionsPopup>("UI_DailyMissionsPopup", ViewKind::Popup,
                                                             UI_DailyMissionsPopup::Controls(),
                                                             UI_DailyMissionsPopup::Elements()));
}
