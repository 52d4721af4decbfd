#pragma once
// The title screen's mission button: its label and whether its badge pulses. Refreshed when the
// title is built and every 60 seconds after; each refresh runs the roll-over check.
#include <string>
#include <vector>

struct MissionButtonState {
    /// "DailyMissionBlock/New", "DailyMissionBlock/Claim" or "DailyMissionBlock/Time".
    std::string labelKey;
    /// Hours and minutes left, for the time label.
    std::vector<std::string> labelArguments;
    bool badge = false;
};

/// How often the title refreshes the button, in seconds.
inline constexpr float kMissionButtonRefreshSeconds = 60;

MissionButtonState RefreshMissionButton();
/// The popup was opened from the button: the mission has been seen (stored when that changes).
void MarkMissionViewed();
