#pragma once
// The tab bar along the bottom of the menus: one button per tab, a highlight that slides to the
// current one, and the shared direction the next screen slides in from.
#include <vector>

#include "foundation/game_event.h"
#include "foundation/shared_variables.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "ui/ui_view.h"

namespace Trevik::UI {

class TabMenuManager;

class TabMenuButton : public engine::Component {
public:
    GameEvent* showTabUIEvent = nullptr;
    engine::GameObject* activeIcon = nullptr;
    engine::GameObject* inactiveIcon = nullptr;
    engine::UiElement* image = nullptr;
    /// The caption, shown on the current tab only.
    engine::GameObject* tabName = nullptr;
    TabMenuManager* manager = nullptr;

    void Awake() override;
    bool isCurrent() const { return current_; }
    /// The button's press: ignored on the current tab.
    void SelectTab();
    void UpdateUI();
    void ChangeState(bool current);

private:
    bool current_ = false;
};

/// Stays on screen over the menus; it takes no taps outside its own buttons.
class TabMenuManager : public UIPopup {
public:
    static constexpr float kHighlightSeconds = 0.2f;

    /// True when the next screen comes from the left (the current tab lies right of the new one).
    BoolVariable* transitionDirection = nullptr;
    std::vector<TabMenuButton*> allButtons;
    TabMenuButton* startingButton = nullptr;
    engine::UiElement* currentButtonHighlight = nullptr;
    GameEvent* showToolTip = nullptr;
    engine::Vec3 toolTipPosition{0.0f};
    TabMenuButton* currentTab = nullptr;

    void Start() override;
    void SetupModelBlocker(const ViewTemplate&) override {}
    void ShowTab(TabMenuButton* button);
    void SelectCurrentTab();
    void ShowPetMeterToolTip();
};

}  // namespace Trevik::UI
