/*
 * Shows the daily mission's state on the title and opens its popup, with Refresh storing the state
 * that Update reads in each frame to decide whether the badge pulses.
 */
#include "progression/title_mission_button.h"

#include <cmath>

#include "platform/time.h"
#include "progression/mission_label.h"
#include "ui/ui_label.h"

void TitleMissionButton::Start() {
    tasks().Start(RefreshEvery());
}

engine::Task TitleMissionButton::RefreshEvery() {
    for (;;) {
        Refresh();
        co_await engine::WaitRealSeconds(kMissionButtonRefreshSeconds);
    }
}

void TitleMissionButton::Refresh() {
    state = RefreshMissionButton();
    ShowMissionText(label, state.labelKey, state.labelArguments);
    if (badge) badge->gameObject()->SetActive(state.badge);
}

void TitleMissionButton::Update() {
    if (!badge || !state.badge) return;
    // A gentle pulse, once a second, on real time.
    pulseTime_ += engine::Time::unscaledDeltaTime();
    // The scale swings between 0.88 and 1.12.
    const float s = 1.0f + 0.12f * static_cast<float>(std::sin(pulseTime_ * 2 * 3.14159265358979));
    badge->scale = {s, s};
}

void TitleMissionButton::Pressed() {
    // Marked before the popup opens, so the refresh at the end already works from the viewed
    // mission.
    MarkMissionViewed();
    if (openPopup) openPopup();
    Refresh();
}
