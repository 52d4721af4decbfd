/*
 * Gathers the current mission into one JSON object from the button state, the daily record and the
 * mission row. Without a row the description and reward kind are empty and the reward value is 0.
 */
#include "progression/mission_status.h"

#include <algorithm>

#include "economy/rewards/reward_base.h"
#include "foundation/local_date_time.h"
#include "platform/time.h"
#include "progression/daily_mission_manager.h"
#include "progression/mission_button.h"
#include "progression/mission_texts.h"
#include "progression/static_mission_local_data.h"

engine::Json MissionStatusJson() {
    // Comes first because it runs the roll-over check; the values read after it then belong to the
    // same mission as the label.
    const MissionButtonState button = RefreshMissionButton();
    const DailyMissionLocalData& d = StaticMissionLocalData::Daily();
    const DailyMissionGoogleData* row = StaticMissionLocalData::CurrentMission();
    const int32_t target = StaticMissionLocalData::CurrentTarget();
    // A negative rank reads the first reward, while the rank field below still reports the stored
    // number.
    const auto rank = static_cast<size_t>(std::max(d.currentMissionRank, 0));
    const MissionTimeLeft left = TimeUntil(d.resetTime, engine::Time::wallClock());
    engine::Json j;
    j["id"] = d.currentMissionID;
    j["rank"] = d.currentMissionRank;
    j["description"] = row ? StaticMissionTexts().Text(row->description, {std::to_string(target)}) : "";
    j["target"] = target;
    // Limited as in the popup: a count of 8 towards a target of 5 is reported as 5.
    j["amount"] = std::clamp(StaticMissionLocalData::CurrentAmount(), 0, std::max(target, 0));
    j["rewardKind"] = row && row->rewardType ? RewardTypeName(row->rewardType->GetRewardType()) : "";
    j["rewardValue"] = row && rank < row->rewardValue.size() ? row->rewardValue[rank] : 0;
    j["timer"] = {left.hours, left.minutes};
    j["label"] = button.labelKey;
    j["badge"] = button.badge;
    j["resetTime"] = Trevik::Utils::FormatLocalDateTime(d.resetTime);
    j["claimed"] = d.currentMissionClaimed;
    j["completed"] = d.currentMissionCompleted;
    return j;
}
