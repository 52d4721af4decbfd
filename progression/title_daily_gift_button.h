#pragma once
// The title's daily-gift button. While the gift is ready it reads "Daily gift" with a pulsing
// badge, and a press claims it (its gems come through the reveal); once claimed it shows the time
// left until the next gift. Every press gives a pop and a sound, so a press before the gift is
// ready still answers. It refreshes when the title is built, after every claim and every 30 seconds.
#include <functional>

#include "platform/scene.h"
#include "platform/tasks.h"
#include "platform/ui.h"

namespace Trevik::UI {
class UILabel;
}

inline constexpr float kDailyGiftRefreshSeconds = 30;
/// Length of a press's pop, real seconds.
inline constexpr float kDailyGiftPopSeconds = 0.3f;

class TitleDailyGiftButton : public engine::Component {
public:
    engine::UiElement* button = nullptr;
    Trevik::UI::UILabel* label = nullptr;
    engine::UiElement* badge = nullptr;
    /// After a claim: the reminder of the next gift.
    std::function<void()> onClaimed;

    bool claimable = false;

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void Refresh();
    void Pressed();

private:
    engine::Task RefreshEvery();
    double pulseTime_ = 0;
    float popLeft_ = 0;
    int observer_ = 0;
};
