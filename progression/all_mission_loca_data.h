#pragma once
// The stored record of missions and achievements ("_MissionSaveData_V2"): the achievements'
// claimed ranks and the daily mission on offer with its reset time and claim counts.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/json.h"

struct AchievementLocalData {
    int32_t ID = 0;
    /// One entry per claimed rank; only the length matters.
    std::vector<bool> ranksClaimed;
};

struct DailyMissionLocalData {
    /// When the current mission may be replaced (wall-clock seconds).
    double resetTime = 0;
    /// Per mission ID, claims since its count was last reset: the mission's next rank.
    std::map<int32_t, int32_t> allClaimedMissions;
    int32_t currentMissionID = 0;
    int32_t currentMissionRank = 0;
    bool currentMissionClaimed = false;
    bool currentMissionCompleted = false;
    bool newCurrentMissionViewed = false;
    bool appOpenedFirstTime = false;

    /// resetTime = now + 1 day; the mission is not claimed.
    void SetTimer(double now);
    /// One more claim of the mission.
    void CompletedDailyMission(int32_t id);
};

struct AllMissionLocaData {
    std::vector<AchievementLocalData> allAchievementLocalData;
    DailyMissionLocalData dailyMissionLocalData;

    /// The stored document: reset time as local time with its offset, claim counts keyed by the
    /// mission ID as text.
    std::string ToJson() const;
    /// Reads a stored document into `out`: "" when it reads, otherwise what is wrong (not JSON,
    /// a field of the wrong type, an impossible date, a key that is no mission ID), and `out`
    /// is untouched. Missing fields keep their defaults.
    static std::string Read(const std::string& text, AllMissionLocaData& out);
};
