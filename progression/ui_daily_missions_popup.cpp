/*
 * Copies the manager's display into the popup's elements and passes the player's taps to the
 * manager. Awake fills in the manager's event and video callbacks, then starts the loop that runs
 * Setup and Show in turn. A claim and a video's answer end in Show as well, so the mission is
 * drawn in one place. Update handles what cannot wait for the next refresh: the two looks of the
 * video button and the countdown that closes the popup.
 */
#include "progression/ui_daily_missions_popup.h"

#include "economy/rewards/reward_base.h"
#include "foundation/shared_assets.h"
#include "platform/ads.h"
#include "platform/time.h"
#include "progression/mission_label.h"
#include "progression/mission_table.h"
#include "ui/ui_icons.h"
#include "ui/ui_label.h"

std::vector<std::string> UI_DailyMissionsPopup::Elements() {
    return {"description",         "progress",
            "progressBar",         "rewardText",
            "timerText",           "newMissionTimerText",
            "claimButton",         "currentMissionGroup",
            "newMissionGroup",     "watchAdButtonGroup",
            "watchAdButtonActive", "watchAdButtonInactive"};
}

std::vector<std::string> UI_DailyMissionsPopup::Controls() {
    return {"mission-claim", "mission-skip", "mission-close"};
}

void UI_DailyMissionsPopup::Awake() {
    UIPopup::Awake();
    manager.dailyMissionUpdated = &SharedAssets::Event(SharedNames::dailyMissionUpdated);
    manager.videoIsReady = [] { return engine::RewardedVideos().VideoIsReady(); };
    engine::Ref<UI_DailyMissionsPopup> self(this);
    manager.showVideo = [self](std::function<void(int, const std::string&)> done) {
        engine::RewardedVideos().ShowVideo([self, done](engine::AdEvent event, const std::string& error) {
            // The answer goes to the popup's own manager: nothing is left to answer once it is gone.
            if (UI_DailyMissionsPopup* popup = self.get()) {
                // The manager takes the answer first, so that Show draws the state it leaves
                // behind.
                done(static_cast<int>(event), error);
                popup->Show();
            }
        });
    };
    // The width found here counts as a full bar. It must be read before the first Show, which
    // overwrites rect.w with a scaled width.
    if (auto* bar = Element("progressBar")) barWidth_ = bar->rect.w;
    ShowMissionText(Label("Title"), "DailyMissionBlock/Title");
    ShowMissionText(Label("claimText"), "DailyMissionBlock/ClaimButton");
    ShowMissionText(Label("skipText"), "DailyMissionBlock/SkipButton");
    ShowMissionText(Label("nextMissionText"), "DailyMissionBlock/NextMission");
    // Show follows at once, as the next refresh may be up to 60 seconds away.
    BindControl("mission-claim", [this] {
        manager.ClaimReward();
        Show();
    });
    // No Show here: the redraw comes with the video's answer, in the showVideo callback.
    BindControl("mission-skip", [this] { manager.WatchAd(); });
    BindControl("mission-close", [this] { StartCloseView(); });
    tasks().Start(RefreshEvery());
}

// Refreshes before it waits, so the first pass does not come 60 seconds late. The loop has no exit
// of its own.
engine::Task UI_DailyMissionsPopup::RefreshEvery() {
    for (;;) {
        Refresh();
        co_await engine::WaitSeconds(kRefreshSeconds);
    }
}

void UI_DailyMissionsPopup::Refresh() {
    manager.Setup();
    Show();
}

void UI_DailyMissionsPopup::Show() {
    const DailyMissionDisplay& d = manager.display;
    ShowMissionText(Label("description"), d.descriptionKey, d.descriptionArguments);
    if (auto* label = Label("progress")) label->SetOnlyFontText(d.progress);
    // Scaled from the stored full width, not the current one, so repeated calls do not shrink the
    // bar: 200 at a fill of 0.25 gives 50 each time.
    if (auto* bar = Element("progressBar")) bar->rect.w = barWidth_ * d.fill;
    if (auto* label = Label("rewardText")) label->SetOnlyFontText(RewardIconMarkup() + d.rewardText);
    const std::vector<std::string> left{std::to_string(d.timer.hours), std::to_string(d.timer.minutes)};
    for (const char* name : {"timerText", "newMissionTimerText"})
        ShowMissionText(Label(name), "DailyMissionBlock/Time", left);
    auto show = [this](const char* name, bool on) {
        if (auto* e = Element(name)) e->gameObject()->SetActive(on);
    };
    show("currentMissionGroup", d.currentMissionGroupShown);
    show("newMissionGroup", d.newMissionGroupShown);
    // claimed hides the button even while the display still has claimShown set.
    show("claimButton", d.claimShown && !manager.claimed);
    show("watchAdButtonGroup", d.watchAdShown);
}

std::string UI_DailyMissionsPopup::RewardIconMarkup() const {
    // An amount reads as gems or tokens by its picture, for a child who cannot read the word.
    const RewardBase* reward = manager.currentMission ? manager.currentMission->rewardType : nullptr;
    // With no current mission, or one without a reward, the amount stands without an icon.
    if (!reward) return "";
    switch (reward->GetRewardType()) {
        case RewardTypes::gem:
            return "<sprite index= " + std::to_string(int(Trevik::UI::UiIcon::Gem)) + "> ";
        case RewardTypes::token:
            return "<sprite index= " + std::to_string(int(Trevik::UI::UiIcon::Token)) + "> ";
        default:
            return "";
    }
}

void UI_DailyMissionsPopup::Update() {
    // The video button shows whether a video can be watched now.
    const bool ready = engine::RewardedVideos().VideoIsReady();
    if (auto* e = Element("watchAdButtonActive")) e->gameObject()->SetActive(ready);
    if (auto* e = Element("watchAdButtonInactive")) e->gameObject()->SetActive(!ready);
    // A negative closeAfter means no countdown is running. One that lands on exactly 0 would pass
    // that test again on the next frame, so closing_ keeps CloseSoon from being called twice.
    if (manager.closeAfter < 0 || closing_) return;
    manager.closeAfter -= engine::Time::deltaTime();
    if (manager.closeAfter <= 0) {
        closing_ = true;
        CloseSoon();
    }
}
