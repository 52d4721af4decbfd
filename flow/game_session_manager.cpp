#include "flow/game_session_manager.h"

#include "flow/recent_sessions_format.h"
#include "foundation/save_data_manager.h"

using Trevik::SaveLoad::SaveDataManager;

namespace {

struct SessionRecords {
    GameSessionData cachedGameSessionData;
    GameSessionData dailyMissionData;
    std::vector<GameSessionData> recentSessions;
    bool gameDataLoaded = false;
};

SessionRecords& Records() {
    static SessionRecords records;
    return records;
}

// Keeps only the newest `keep` runs.
void TrimOldest(std::vector<GameSessionData>& sessions, size_t keep) {
    if (sessions.size() > keep)
        sessions.erase(sessions.begin(), sessions.end() - static_cast<std::ptrdiff_t>(keep));
}

void ReadAll(SessionRecords& r) {
    r.cachedGameSessionData =
        GameSessionData::Parse(SaveDataManager::ReadString(GameSessionManager::gameSessionKey));
    r.recentSessions =
        ParseRecentSessions(SaveDataManager::ReadString(GameSessionManager::recentSessionsKey));
    TrimOldest(r.recentSessions, GameSessionManager::RecentBufferSize);
    const std::string daily = SaveDataManager::ReadString(GameSessionManager::dailyMissionKey);
    r.dailyMissionData = daily.empty() ? GameSessionData{} : GameSessionData::Parse(daily);
}

SessionRecords& Loaded() {
    auto& r = Records();
    if (!r.gameDataLoaded) {
        r.gameDataLoaded = true;
        ReadAll(r);
        SaveDataManager::RegisterReloadCallback([] { ReadAll(Records()); });
    }
    return r;
}

}  // namespace

void GameSessionManager::LoadAllData() {
    ReadAll(Loaded());
}

void GameSessionManager::RecordGameSessionData(const GameSessionData& data) {
    auto& r = Loaded();
    r.cachedGameSessionData.SumUpSessionData(data);
    TrimOldest(r.recentSessions, RecentBufferSize - 1);
    r.recentSessions.push_back(data);
    SaveRecentSessionData();
    SaveSessionData();
    SaveDailyMissionData();
}

void GameSessionManager::ResetDailyMissionLocalData() {
    Loaded().dailyMissionData = GameSessionData{};
}

void GameSessionManager::SaveSessionData() {
    SaveDataManager::WriteString(gameSessionKey, Loaded().cachedGameSessionData.ToJson());
    SaveDataManager::FakeSaveFuntion();
}

void GameSessionManager::SaveDailyMissionData() {
    SaveDataManager::WriteString(dailyMissionKey, Loaded().dailyMissionData.ToJson());
    SaveDataManager::FakeSaveFuntion();
}

void GameSessionManager::SaveRecentSessionData() {
    SaveDataManager::WriteString(recentSessionsKey, RecentSessionsToJson(Loaded().recentSessions));
    SaveDataManager::FakeSaveFuntion();
}

GameSessionData& GameSessionManager::OverallGameSession() {
    return Loaded().cachedGameSessionData;
}
GameSessionData& GameSessionManager::GetDailyMissionData() {
    return Loaded().dailyMissionData;
}
const std::vector<GameSessionData>& GameSessionManager::RecentSessions() {
    return Loaded().recentSessions;
}

void GameSessionManager::ResetForTests() {
    Records() = SessionRecords{};
}
