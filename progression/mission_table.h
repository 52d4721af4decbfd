#pragma once
// The daily-mission table: authored rows, each a counter to raise, one target per rank and the
// reward paid per rank. Read-only while the game runs. The table owns the counter kinds its rows
// point at; reward kinds belong to the game's reward catalogue.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "progression/achievement_data_base.h"

class RewardBase;
class AllRewardTypes;

struct DailyMissionGoogleData {
    int32_t ID = 0;
    /// Localization key of the mission text; its one placeholder takes the target.
    std::string description;
    /// Target per rank.
    std::vector<int32_t> value;
    const AchievementDataBase* achievementType = nullptr;
    /// Which counter of the kind (a member name of its enumeration).
    std::string secondaryAchivementID;
    RewardBase* rewardType = nullptr;
    /// Reward amount (or item ID) per rank, indexed like `value`.
    std::vector<int32_t> rewardValue;
};

/// An achievement row (its logic comes with the achievements).
struct AchievmentGoogleData {
    int32_t ID = 0;
};

class AchievmentGoogleSheetImporter {
public:
    std::vector<AchievmentGoogleData> achievments;
    std::vector<std::unique_ptr<AchievementDataBase>> allAchievemntTypes;
    std::vector<DailyMissionGoogleData> dailyMissionData;
    /// The counter kinds mission rows may use: the three daily kinds.
    std::vector<std::unique_ptr<AchievementDataBase>> allDailyMissionTypes;
    const AllRewardTypes* allRewardTypes = nullptr;

    /// The row with that ID, or null.
    const DailyMissionGoogleData* FindMission(int32_t id) const;
    /// The daily kind of that name, or null.
    const AchievementDataBase* FindDailyKind(const std::string& name) const;
    /// Number of targets of the first row (0 for an empty table).
    size_t TargetsPerRow() const {
        return dailyMissionData.empty() ? 0 : dailyMissionData.front().value.size();
    }
};
