#pragma once
// The player's statistics records kept across runs: the all-time totals, the counters of the
// current daily-mission period and the last few runs. Loads on first use, re-reads whenever the
// save store reloads, and writes each record under its own key of the store.
#include <vector>

#include "flow/game_session_data.h"

class GameSessionManager {
public:
    static constexpr const char* gameSessionKey = "GameSession";
    static constexpr const char* dailyMissionKey = "DailyMissionData";
    static constexpr const char* recentSessionsKey = "RecentGameSessions";
    static constexpr int RecentBufferSize = 3;

    GameSessionManager() = delete;

    /// Replaces the three records by what the save store holds (fresh ones for empty keys).
    static void LoadAllData();

    /// Folds a finished run into the all-time totals, keeps it among the recent runs and writes
    /// the three records.
    static void RecordGameSessionData(const GameSessionData& data);

    /// Starts a new daily-mission period (stored with the next save of that record).
    static void ResetDailyMissionLocalData();

    static void SaveSessionData();
    static void SaveDailyMissionData();
    static void SaveRecentSessionData();

    static GameSessionData& OverallGameSession();
    static GameSessionData& GetDailyMissionData();
    /// The last runs, oldest first.
    static const std::vector<GameSessionData>& RecentSessions();

    /// Tests: forget the records so that the next touch loads them again (and registers its
    /// reader with the save store anew, as a reset store has no callbacks).
    static void ResetForTests();
};
