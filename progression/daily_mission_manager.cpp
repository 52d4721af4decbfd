/*
 * Fills the display for the current daily mission and carries out the claim and the swap for a
 * video. Setup copies the shared StaticMissionLocalData record into this object's fields, while
 * ClaimReward and the video callback check that record again before changing it, as it may have
 * moved on since. Setup has to run first, because ClaimReward does nothing while currentMission is
 * null. Setup and ClaimReward both raise dailyMissionUpdated, and a finished video reaches it
 * through Setup.
 */
#include "progression/daily_mission_manager.h"

#include <algorithm>
#include <cmath>

#include "economy/rewards/reward_base.h"
#include "flow/game_session_manager.h"
#include "foundation/game_event.h"
#include "foundation/save_data_manager.h"
#include "platform/time.h"
#include "progression/mission_analytics.h"
#include "progression/static_mission_local_data.h"

using Trevik::SaveLoad::SaveDataManager;

namespace {
constexpr const char* kSkipPlacement = "Skip Daily Mission";

engine::Json AdParameters() {
    return {{"placementId", kSkipPlacement},
            {"overallSession", GameSessionManager::OverallGameSession().ToString()}};
}
}  // namespace

MissionTimeLeft TimeUntil(double resetTime, double now) {
    const double left = resetTime - now;
    // The negated test also sends a NaN to 0 and 0.
    if (!(left > 0)) return {};
    // Rounds down to whole minutes: 5459 seconds left gives 90 minutes, so 1 hour and 30 minutes,
    // and anything under 60 seconds gives 0 and 0.
    const auto totalMinutes = static_cast<int64_t>(std::floor(left / 60));
    const int64_t hours = totalMinutes / 60;
    return {static_cast<int32_t>(std::min<int64_t>(hours, INT32_MAX)),
            static_cast<int32_t>(totalMinutes % 60)};
}

void DailyMissionManager::Setup() {
    // Has to come first: a roll-over can replace the mission, and everything below reads the
    // record it leaves.
    StaticMissionLocalData::CheckDailyMissionTimer();
    DailyMissionLocalData& d = StaticMissionLocalData::Daily();
    currentMission = StaticMissionLocalData::CurrentMission();
    currentMissionRank = d.currentMissionRank;
    display = DailyMissionDisplay{};
    display.timer = TimeUntil(d.resetTime, engine::Time::wallClock());
    // Without a mission the timer is still filled, but both groups stay hidden and the texts stay
    // empty.
    if (!currentMission) {
        currentAmount = amountNeeded = 0;
        if (dailyMissionUpdated) dailyMissionUpdated->Raise();
        return;
    }
    amountNeeded = StaticMissionLocalData::CurrentTarget();
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // With a target of 5 and a count of 8 the amount is 5, the text 5/5 and the fill 1.
    currentAmount = std::clamp(StaticMissionLocalData::CurrentAmount(), 0, std::max(amountNeeded, 0));
    display.descriptionKey = currentMission->description;
    display.descriptionArguments = {std::to_string(amountNeeded)};
    display.fill =
        amountNeeded > 0 ? static_cast<float>(currentAmount) / static_cast<float>(amountNeeded) : 0;
    display.progress = std::to_string(currentAmount) + "/" + std::to_string(amountNeeded);
    // A negative rank becomes a huge size_t and fails the size test, so rewardText stays empty.
    const auto rank = static_cast<size_t>(currentMissionRank);
    if (currentMission->rewardType && rank < currentMission->rewardValue.size())
        display.rewardText =
            currentMission->rewardType->GetRewardDisplayText(currentMission->rewardValue[rank]);
    const bool reached = amountNeeded > 0 && currentAmount >= amountNeeded;
    display.claimShown = reached;
    display.watchAdShown = !reached;
    // Setup runs again and again on the same mission; the flag in the record keeps the completion
    // from being logged each time.
    if (reached && !d.currentMissionCompleted) {
        LogMissionAnalytics("Daily Mission Reward Completed");
        d.currentMissionCompleted = true;
        StaticMissionLocalData::Serialize();
    }
    display.currentMissionGroupShown = !d.currentMissionClaimed;
    display.newMissionGroupShown = d.currentMissionClaimed;
    if (dailyMissionUpdated) dailyMissionUpdated->Raise();
}

void DailyMissionManager::ClaimReward() {
    DailyMissionLocalData& d = StaticMissionLocalData::Daily();
    // Works on the amounts of the last Setup, so later progress counts only after another one.
    if (claimed || !currentMission || amountNeeded <= 0 || currentAmount < amountNeeded) return;
    // Another view may have claimed, or the mission may have changed, since Setup took its copy.
    if (d.currentMissionClaimed || d.currentMissionID != currentMission->ID) return;
    const auto rank = static_cast<size_t>(currentMissionRank);
    claimed = true;
    // The claim is stored first: the reward's own save then stores the claim and the reward together.
    d.CompletedDailyMission(currentMission->ID);
    d.currentMissionClaimed = true;
    StaticMissionLocalData::Serialize();
    if (RewardBase* reward = currentMission->rewardType;
        reward && rank < currentMission->rewardValue.size()) {
        if (reward->shareInfo) reward->shareInfo->Reset();
        reward->GiveReward({currentMission->rewardValue[rank]});
    }
    SaveDataManager::DelayedSave();
    LogMissionAnalytics("Daily Mission Reward Collected");
    display.currentMissionGroupShown = false;
    display.newMissionGroupShown = true;
    if (dailyMissionUpdated) dailyMissionUpdated->Raise();
    closeAfter = 1.0f;
}

void DailyMissionManager::WatchAd() {
    // Both callbacks are tested before videoIsReady is called, since calling an empty
    // std::function throws.
    if (!videoIsReady || !showVideo || !videoIsReady()) return;
    LogMissionAnalytics("tappedRewardedAdButton", {{"typeOfRewardedAd", kSkipPlacement}});
    LogMissionAnalytics("ad_offer", AdParameters());
    // Captured by value, so the callback can tell whether the mission changed while the video
    // played.
    const int32_t offered = StaticMissionLocalData::Daily().currentMissionID;
    showVideo([this, offered](int adEvent, const std::string&) {
        if (adEvent != kAdEventFinish) return;
        // Only the unfinished mission the video was offered for is swapped.
        const DailyMissionLocalData& d = StaticMissionLocalData::Daily();
        if (d.currentMissionID != offered || d.currentMissionClaimed) return;
        StaticMissionLocalData::HandOutNewMission(false);
        Setup();
        LogMissionAnalytics("receivedRewardAfterAd", {{"typeOfRewardedAd", kSkipPlacement}});
        LogMissionAnalytics("ad_complete", AdParameters());
    });
}
