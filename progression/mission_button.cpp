/*
 * Picks the title button's label from the daily record and stores that the mission was seen. The
 * roll-over check runs before the record is read, so a new mission shows at once.
 */
#include "progression/mission_button.h"

#include "foundation/save_data_manager.h"
#include "platform/time.h"
#include "progression/daily_mission_manager.h"
#include "progression/static_mission_local_data.h"

MissionButtonState RefreshMissionButton() {
    StaticMissionLocalData::CheckDailyMissionTimer();
    const DailyMissionLocalData& d = StaticMissionLocalData::Daily();
    // The order ranks the labels: an unseen mission shows New even when its reward could already
    // be claimed.
    if (!d.newCurrentMissionViewed) return {"DailyMissionBlock/New", {}, true};
    if (StaticMissionLocalData::TargetReached() && !d.currentMissionClaimed)
        return {"DailyMissionBlock/Claim", {}, true};
    const MissionTimeLeft left = TimeUntil(d.resetTime, engine::Time::wallClock());
    return {"DailyMissionBlock/Time", {std::to_string(left.hours), std::to_string(left.minutes)}, false};
}

void MarkMissionViewed() {
    DailyMissionLocalData& d = StaticMissionLocalData::Daily();
    if (d.newCurrentMissionViewed) return;
    d.newCurrentMissionViewed = true;
    StaticMissionLocalData::Serialize();
    Trevik::SaveLoad::SaveDataManager::Save();
}
