#pragma once
// The player's missions: the daily mission on offer, its reset time and claim counts, and the
// achievements' claimed ranks. Process-wide; loads on first use, reads again whenever the save
// store reloads, and keeps its document under "_MissionSaveData_V2".
//
// A new mission comes with the first check after the reset time (24 hours after the last one was
// handed out), unless the current one has reached its target and waits to be claimed. Every new
// mission starts the daily counters from zero.
//
// Mended faults:
//  - A document that does not read (not JSON, wrong types, an impossible date) is logged, kept
//    beside the store, and the player starts fresh with a new mission.
//  - A stored mission ID the table no longer has, or a rank past its row's lists, hands out a
//    new mission with a warning.
//  - The roll-over check compares the mission's counter with its target itself, so a mission
//    completed in runs but never opened waits to be claimed instead of being replaced.
//  - Replacing a mission writes the zeroed daily counters in the same save as the new mission,
//    so after a restart old counts never credit the new one.
#include <cstdint>
#include <functional>
#include <string>

#include "progression/all_mission_loca_data.h"
#include "progression/mission_table.h"

class StaticMissionLocalData {
public:
    StaticMissionLocalData() = delete;

    static constexpr const char* SaveDataKey = "_MissionSaveData_V2";

    /// The live record (loaded on first touch).
    static AllMissionLocaData& Data();
    static DailyMissionLocalData& Daily() { return Data().dailyMissionLocalData; }
    static bool loaded();

    /// Reads the stored document again (a fresh one with a new mission when there is none).
    static void Deserialise();
    /// Writes the whole document into the store; the next save stores it.
    static void Serialize();

    /// The roll-over check: true when a new mission was handed out.
    static bool CheckDailyMissionTimer();
    /// Hands out another mission than the current one (the table's order, a uniform draw).
    static void SetRandomAvailableMission();
    /// A new mission now: zeroed daily counters, the new mission and the timer, stored in one save.
    static void HandOutNewMission(bool restartTimer);

    /// The table row of the current mission, or null.
    static const DailyMissionGoogleData* CurrentMission();
    /// The current mission's counter so far (0 without a mission).
    static int32_t CurrentAmount();
    /// The current mission's target (0 without a mission).
    static int32_t CurrentTarget();
    /// The counter has reached the target.
    static bool TargetReached();

    /// One more claimed rank of the achievement.
    static void AchievementClaimed(int32_t id);
    /// The achievement's claimed ranks.
    static int32_t GetAchievmentRank(int32_t id);

    /// The mission table in use.
    static const AchievmentGoogleSheetImporter& Table();

    // ---- Tests ----
    /// Forget the state; the next touch loads it against `table` (null: the game's table) and
    /// draws missions with `pick` (null: the game's random generator), which returns an index
    /// below its argument.
    static void ResetForTests(const AchievmentGoogleSheetImporter* table = nullptr,
                              std::function<int(int)> pick = nullptr);
};
