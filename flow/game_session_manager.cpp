/*
 * Keeps the totals, the daily record and the recent runs in one process-wide object and writes
 * each to SaveDataManager under its own key. Public calls reach it through Loaded(), which reads
 * the store on first use; only ResetForTests goes straight to Records(). A finished run enters
 * through RecordGameSessionData, which updates totals and recent runs and then saves all three. A
 * change made through a returned reference stays in memory until a save of that record.
 */
#include "flow/game_session_manager.h"

#include "flow/recent_sessions_format.h"
#include "foundation/process_reset.h"
#include "foundation/save_data_manager.h"

using Trevik::SaveLoad::SaveDataManager;

namespace {

struct SessionRecords {
    GameSessionData cachedGameSessionData;
    GameSessionData dailyMissionData;
    std::vector<GameSessionData> recentSessions;
    bool gameDataLoaded = false;
};

// A function-local static is built on the first call, so it is ready even for code that runs
// during static initialisation.
SessionRecords& Records() {
    static SessionRecords records;
    return records;
}

// Exists only for the registration its initialiser performs at start-up, hence the unused mark.
[[maybe_unused]] const bool kResetRegistered =
    Trevik::RegisterProcessReset(&GameSessionManager::ResetForTests);

// Keeps only the newest `keep` runs.
void TrimOldest(std::vector<GameSessionData>& sessions, size_t keep) {
    // The oldest runs are at the front. The size check also keeps the subtraction from reaching
    // before begin() when there are fewer than `keep`.
    if (sessions.size() > keep)
        sessions.erase(sessions.begin(), sessions.end() - static_cast<std::ptrdiff_t>(keep));
}

// Plain functions for ReadRecord to point at: Read is overloaded and ToJson is a member, so
// neither fits its parameters directly.
std::string ReadSession(const std::string& text, GameSessionData& out) {
    return GameSessionData::Read(text, out);
}
std::string WriteSession(const GameSessionData& record) {
    return record.ToJson();
}

// Reads one stored record; empty text gives a fresh one. A bad record is kept beside the store
// first, then reset, and the fresh record replaces the bad text at the next save.
template <class T>
void ReadRecord(const char* key, T& out, std::string (*read)(const std::string&, T&),
                std::string (*write)(const T&)) {
    const std::string text = SaveDataManager::ReadString(key);
    // Cleared before reading, so that empty text gives a fresh record and not the values of an
    // earlier load.
    out = T{};
    if (text.empty()) return;
    // The readers leave `out` untouched on failure, so it is still the fresh record when it is
    // written back. The bad text must be kept before that write replaces it.
    if (std::string problem = read(text, out); !problem.empty()) {
        SaveDataManager::KeepBadRecord(key, text, problem);
        SaveDataManager::WriteString(key, write(out));
    }
}

void ReadAll(SessionRecords& r) {
    ReadRecord(GameSessionManager::gameSessionKey, r.cachedGameSessionData, ReadSession, WriteSession);
    ReadRecord(GameSessionManager::recentSessionsKey, r.recentSessions, ReadRecentSessions,
               RecentSessionsToJson);
    // A stored list may be longer than the buffer; the surplus is dropped in memory and leaves the
    // store with the next save.
    TrimOldest(r.recentSessions, GameSessionManager::RecentBufferSize);
    ReadRecord(GameSessionManager::dailyMissionKey, r.dailyMissionData, ReadSession, WriteSession);
}

SessionRecords& Loaded() {
    auto& r = Records();
    if (!r.gameDataLoaded) {
        // Set before reading, so a call that came back here during the load would not start a
        // second one.
        r.gameDataLoaded = true;
        ReadAll(r);
        // Registered once per load cycle. A reload refills the same objects, so references handed
        // out earlier stay valid but show the new values.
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
    // Makes room for the new run: with a buffer of 3, runs A, B, C are cut to B, C and become B,
    // C, D.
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
    // Assigning in place also clears gameDataLoaded, which is what makes the next Loaded() read
    // again.
    Records() = SessionRecords{};
}
