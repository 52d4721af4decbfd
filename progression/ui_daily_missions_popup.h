#pragma once
// The daily-missions popup: the mission's text, its progress bar and "a/b", the reward and the
// time left, with the claim button once the target is reached and the video button that swaps an
// unfinished mission. It refreshes when it opens and every 60 seconds, and closes itself a second
// after a claim. The logic is DailyMissionManager's; this view copies its display into the
// template's elements.
#include <string>
#include <vector>

#include "platform/tasks.h"
#include "progression/daily_mission_manager.h"
#include "ui/ui_view.h"

class UI_DailyMissionsPopup : public Trevik::UI::UIPopup {
public:
    static std::vector<std::string> Elements();
    static std::vector<std::string> Controls();
    /// Seconds between refreshes while the popup is up.
    static constexpr double kRefreshSeconds = 60;

    DailyMissionManager manager;

    void Awake() override;
    void Update() override;
    void OnBackButton() override { StartCloseView(); }

    /// Runs the manager's Setup and shows what it found.
    void Refresh();

private:
    void Show();
    /// The icon markup put before the reward's amount; "" for a kind without one.
    std::string RewardIconMarkup() const;
    engine::Task RefreshEvery();
    float barWidth_ = 0;
    bool closing_ = false;
};
