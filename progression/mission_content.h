#pragma once
// The authored daily missions: content/missions/daily_missions.json, read through the content
// reader. A row names its counter kind ("DailyMission_Data_ObstacleAvoid", "DailyMission_Data_PowerUp"
// or "DailyMission_Data_UniqueValues"), the counter of that kind, its targets, its reward kind by
// name ("gem", "token", "pet", "outfit") and one reward value per target.
//
// Problems name row and field: fewer than two rows, a repeated ID, target and reward lists
// whose lengths differ from the first row's targets, an unknown kind or counter, a target or
// reward value below 1, a missing reward kind. A row with a problem is left out of the table.
#include "foundation/content_reader.h"
#include "progression/mission_table.h"

class MissionContent {
public:
    static constexpr const char* kPath = "missions/daily_missions.json";

    MissionContent();
    MissionContent(const MissionContent&) = delete;
    MissionContent& operator=(const MissionContent&) = delete;

    AchievmentGoogleSheetImporter table;

    /// Reads the file against the reward kinds; false when any problem was noted.
    bool Load(ContentProblems& problems, const AllRewardTypes& rewards);
    /// The same from a document in memory (tests).
    bool Read(const engine::Json& document, ContentProblems& problems, const AllRewardTypes& rewards);

private:
    void ReadFile(ContentFile& file, const AllRewardTypes& rewards);
};

/// The game's mission table, loaded on first use against the game's rewards (problems logged).
const AchievmentGoogleSheetImporter& StaticMissionTable();
