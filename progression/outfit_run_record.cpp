/*
 * Adds the worn outfit's base ID to the daily mission record. It saves only when the list grows,
 * so further runs in the same outfit write nothing.
 */
#include "progression/outfit_run_record.h"

#include <algorithm>

#include "flow/game_session_manager.h"
#include "outfits/static_local_outfit_data_manager.h"

void RecordWornOutfitAtRunStart() {
    const OutfitLocalData* worn = StaticLocalOutfitDataManager::GetRunnerOutfit();
    if (!worn) return;
    auto& ran = GameSessionManager::GetDailyMissionData().allOutfitRan;
    if (std::find(ran.begin(), ran.end(), worn->outfitBaseID) != ran.end()) return;
    ran.push_back(worn->outfitBaseID);
    GameSessionManager::SaveDailyMissionData();
}
