#pragma once
// The daily-missions popup's logic: what it shows (the mission's text, progress, reward and the
// time left) and its two actions, claiming the reward and swapping an unfinished mission for a
// rewarded video. The popup's view copies `display` into its labels after every Setup and
// closes itself when `closeAfter` asks.
//
// Mended faults:
//  - The claim is recorded (the claim count, the claimed flag, the document) before the reward
//    is granted, and the grant's save stores both, so a kill during the reveal never leaves a
//    paid mission claimable again.
//  - A mission whose stored record says it was claimed is never paid again, whichever view asks.
//  - A skip stores the zeroed daily counters with the new mission.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GameEvent;
struct DailyMissionGoogleData;

/// Whole hours and the minutes past them from now until `resetTime`; 0 and 0 once it has passed.
struct MissionTimeLeft {
    int32_t hours = 0;
    int32_t minutes = 0;
};
MissionTimeLeft TimeUntil(double resetTime, double now);

struct DailyMissionDisplay {
    std::string descriptionKey;
    /// The description's one argument: the target.
    std::vector<std::string> descriptionArguments;
    /// "a/b", digits only.
    std::string progress;
    /// The progress bar's fill, 0 to 1.
    float fill = 0;
    MissionTimeLeft timer;
    std::string rewardText;
    bool claimShown = false;
    bool watchAdShown = false;
    bool currentMissionGroupShown = false;
    bool newMissionGroupShown = false;
};

class DailyMissionManager {
public:
    /// Raised after every Setup, claim and skip.
    GameEvent* dailyMissionUpdated = nullptr;
    /// The rewarded videos WatchAd uses: whether one is ready, and showing one with a callback
    /// that hears each outcome (kAdEventFinish for a video watched to the end). Unset: no video.
    std::function<bool()> videoIsReady;
    std::function<void(std::function<void(int adEvent, const std::string& error)>)> showVideo;
    static constexpr int kAdEventFinish = 4;

    const DailyMissionGoogleData* currentMission = nullptr;
    int32_t currentAmount = 0;
    int32_t amountNeeded = 0;
    int32_t currentMissionRank = 0;
    /// This view has paid its reward.
    bool claimed = false;

    DailyMissionDisplay display;
    /// Seconds of game time after which the popup closes itself (after a claim); negative: stay.
    float closeAfter = -1;

    /// Runs the roll-over check and fills `display` from the current mission.
    void Setup();
    /// The claim button: pays the rank's reward once the target is reached.
    void ClaimReward();
    /// The watch-video button: a watched video swaps the mission for another, same timer.
    void WatchAd();
};
