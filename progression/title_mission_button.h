#pragma once
// The title's mission button: "New!", "Get it!" or the time left to the next mission, with a
// badge that pulses while there is something to see. It refreshes when the title is built and
// every 60 seconds (each refresh runs the roll-over check), and whenever the popup changes the
// mission. Pressing it marks the mission seen and opens the popup.
#include <functional>

#include "platform/scene.h"
#include "platform/tasks.h"
#include "platform/ui.h"
#include "progression/mission_button.h"

namespace Trevik::UI {
class UILabel;
}

class TitleMissionButton : public engine::Component {
public:
    Trevik::UI::UILabel* label = nullptr;
    engine::UiElement* badge = nullptr;
    /// Opens the daily-missions popup.
    std::function<void()> openPopup;

    MissionButtonState state;

    void Start() override;
    void Update() override;
    void Refresh();
    void Pressed();

private:
    engine::Task RefreshEvery();
    double pulseTime_ = 0;
};
