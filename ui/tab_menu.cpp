/*
 * Switches between tabs and keeps the buttons, the highlight and the slide direction in step. A
 * press enters SelectTab, which sets the direction, has the manager's ShowTab update every button,
 * and then raises the tab's event. ShowTab by itself changes only the bar and raises nothing.
 */
#include "ui/tab_menu.h"

#include "platform/tween.h"
#include "ui/tool_tip.h"

namespace Trevik::UI {

void TabMenuButton::Awake() {
    if (!image) image = GetComponent<engine::UiElement>();
    // A handler already set is kept. The one set here checks its reference first, as the press may
    // come after the button is gone.
    if (image && !image->onClick)
        image->onClick = [self = engine::Ref<TabMenuButton>(this)] {
            if (self) self->SelectTab();
        };
}

void TabMenuButton::SelectTab() {
    if (current_ || !manager) return;
    if (manager->transitionDirection) {
        // Read before UpdateUI, which makes this button the current tab. With the old tab at x 300
        // and this one at 100 the result is true; with no old tab it is false.
        const TabMenuButton* from = manager->currentTab;
        const bool fromRight = from && from->image && image && from->image->rect.x >= image->rect.x;
        manager->transitionDirection->SetRuntimeValue(fromRight);
    }
    UpdateUI();
    if (showTabUIEvent) showTabUIEvent->Raise();
}

void TabMenuButton::UpdateUI() {
    if (manager) manager->ShowTab(this);
}

void TabMenuButton::ChangeState(bool current) {
    current_ = current;
    if (activeIcon) activeIcon->SetActive(current);
    if (inactiveIcon) inactiveIcon->SetActive(!current);
    if (tabName) tabName->SetActive(current);
}

void TabMenuManager::Start() {
    for (TabMenuButton* b : allButtons)
        if (b) b->manager = this;
    // Shows the starting tab without raising its event.
    if (startingButton) ShowTab(startingButton);
}

void TabMenuManager::ShowTab(TabMenuButton* button) {
    if (!button) return;
    currentTab = button;
    for (TabMenuButton* b : allButtons)
        if (b) b->ChangeState(b == button);
    if (currentButtonHighlight && button->image) {
        engine::UiElement* h = currentButtonHighlight;
        // Stops a slide still under way, so that two tweens do not pull x to different places
        // after quick presses.
        engine::Tweens::Kill(h);
        engine::Tweens::To([h] { return h->rect.x; }, [h](float x) { h->rect.x = x; }, button->image->rect.x,
                           kHighlightSeconds)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true)
            .SetTarget(h)
            .SetLink(engine::Ref<engine::Component>(this));
    }
}

// Raises the current tab's event again, which a press cannot do because SelectTab returns early
// there.
void TabMenuManager::SelectCurrentTab() {
    if (!currentTab) return;
    ShowTab(currentTab);
    if (currentTab->showTabUIEvent) currentTab->showTabUIEvent->Raise();
}

void TabMenuManager::ShowPetMeterToolTip() {
    // Clears what an earlier tooltip asked for; the new request must be complete before the event
    // is raised.
    StaticToolTipManager::ResetOptions();
    StaticToolTipManager::petTokenMeterTip = true;
    StaticToolTipManager::toolTipPosition = toolTipPosition;
    if (showToolTip) showToolTip->Raise();
}

}  // namespace Trevik::UI
