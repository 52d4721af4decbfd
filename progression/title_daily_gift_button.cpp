/*
 * Shows on the title whether the daily gift is ready and turns a press into a claim. Refresh reads
 * the shared gift record and sets `claimable`, which Update uses in each frame to pulse the badge.
 * It runs from a repeating task, from the claim observer and at the end of a press. The observer
 * captures this object, so OnDestroy has to remove it.
 */
#include "progression/title_daily_gift_button.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/game_sounds.h"
#include "platform/time.h"
#include "progression/daily_mission_manager.h"
#include "progression/mission_label.h"
#include "progression/static_daily_reward_manager.h"
#include "ui/ui_label.h"

void TitleDailyGiftButton::Start() {
    observer_ = StaticDailyRewardManager::AddClaimedObserver([this] { Refresh(); });
    tasks().Start(RefreshEvery());
}

void TitleDailyGiftButton::OnDestroy() {
    if (observer_) StaticDailyRewardManager::RemoveClaimedObserver(observer_);
    observer_ = 0;
}

engine::Task TitleDailyGiftButton::RefreshEvery() {
    for (;;) {
        Refresh();
        co_await engine::WaitRealSeconds(kDailyGiftRefreshSeconds);
    }
}

void TitleDailyGiftButton::Refresh() {
    const DailyRewardLocalData& d = StaticDailyRewardManager::allLocalData();
    const double now = engine::Time::wallClock();
    claimable = d.RewardClaimable(now);
    if (claimable) {
        ShowMissionText(label, "UITitleScreen/DailyReward");
    } else {
        const MissionTimeLeft left = TimeUntil(d.nextStreakTime, now);
        ShowMissionText(label, "DailyMissionBlock/Time",
                        {std::to_string(left.hours), std::to_string(left.minutes)});
    }
    if (badge && badge->gameObject()->activeSelf() != claimable) badge->gameObject()->SetActive(claimable);
}

void TitleDailyGiftButton::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (badge && claimable) {
        // The same gentle pulse as the other title badges, once a second on real time.
        pulseTime_ += dt;
        const float s = 1.0f + 0.12f * static_cast<float>(std::sin(pulseTime_ * 2 * 3.14159265358979));
        badge->scale = {s, s};
    }
    if (button && popLeft_ > 0) {
        // The time left runs from 0.3 down to 0. At 0.15 the sine is at its peak and the scale is
        // 1.2; at 0 the scale is set to exactly 1 and this block stops running.
        popLeft_ = std::max(0.0f, popLeft_ - dt);
        // Up to a fifth bigger and back, about the button's middle.
        const float s = popLeft_ > 0
                            ? 1.0f + 0.2f * std::sin(3.14159265f * (1.0f - popLeft_ / kDailyGiftPopSeconds))
                            : 1.0f;
        button->scale = {s, s};
    }
}

void TitleDailyGiftButton::Pressed() {
    popLeft_ = kDailyGiftPopSeconds;
    GameSounds::Play("ui_button");
    if (StaticDailyRewardManager::ClaimGift() && onClaimed) onClaimed();
    // A successful claim has already refreshed through the observer. This call also covers a
    // refused press, where no observer is called.
    Refresh();
}
