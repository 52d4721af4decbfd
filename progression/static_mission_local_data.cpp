/*
 * Owns the player's mission record and decides when the daily mission is replaced. The first touch
 * reads the stored text, checks its mission against the table and then runs the time check; an
 * unreadable record, a vanished mission or a passed reset time can each lead to a new mission.
 * Handing one out clears the daily counters, sets the timer, draws the mission and saves, in that
 * order. Loading uses these same operations, so a flag lets them reach the record while it is
 * still being loaded.
 */
#include "progression/static_mission_local_data.h"

#include "flow/game_session_manager.h"
#include "foundation/logger.h"
#include "foundation/process_reset.h"
#include "foundation/save_data_manager.h"
#include "platform/random.h"
#include "platform/time.h"
#include "progression/mission_content.h"

using Trevik::SaveLoad::SaveDataManager;

namespace {

struct MissionState {
    AllMissionLocaData data;
    bool loaded = false;
    bool loading = false;
    bool callbackRegistered = false;
    // Borrowed, not owned, so a table passed in by a test must outlive its use here. Null until
    // TableOf first needs the game's own table.
    const AchievmentGoogleSheetImporter* table = nullptr;
    std::function<int(int)> pick;
};

MissionState& State() {
    static MissionState state;
    return state;
}

[[maybe_unused]] const bool kResetRegistered =
    Trevik::RegisterProcessReset([] { StaticMissionLocalData::ResetForTests(); });

const AchievmentGoogleSheetImporter& TableOf(MissionState& s) {
    if (!s.table) s.table = &StaticMissionTable();
    return *s.table;
}

// Serialize only places the document in the store. The save that follows keeps it, along with
// whatever else was written to the store before.
void StoreNow() {
    StaticMissionLocalData::Serialize();
    SaveDataManager::Save();
}

// The record is emptied before the draw, because the draw reads the current mission and the claim
// counts from it.
void StartFresh(MissionState& s) {
    s.data = AllMissionLocaData{};
    StaticMissionLocalData::HandOutNewMission(true);
}

// The stored mission must still be in the table at a rank its lists have.
void CheckStoredMission(MissionState& s) {
    const DailyMissionLocalData& d = s.data.dailyMissionLocalData;
    const DailyMissionGoogleData* row = TableOf(s).FindMission(d.currentMissionID);
    std::string problem;
    // The rank indexes both the targets and the rewards, so the shorter list sets the limit: with
    // 3 targets and 2 rewards, rank 2 is refused.
    if (!row)
        problem = "mission " + std::to_string(d.currentMissionID) + " is not in the mission table";
    else if (d.currentMissionRank < 0 || static_cast<size_t>(d.currentMissionRank) >= row->value.size() ||
             static_cast<size_t>(d.currentMissionRank) >= row->rewardValue.size())
        problem = "mission " + std::to_string(d.currentMissionID) + " has no rank " +
                  std::to_string(d.currentMissionRank);
    if (problem.empty()) return;
    Logger::LogWarning("The stored daily mission cannot be offered (" + problem +
                       "): a new mission is handed out");
    StaticMissionLocalData::HandOutNewMission(true);
}

void ReadStored(MissionState& s) {
    const std::string text = SaveDataManager::ReadString(StaticMissionLocalData::SaveDataKey);
    if (text.empty()) return StartFresh(s);
    AllMissionLocaData read;
    if (std::string problem = AllMissionLocaData::Read(text, read); !problem.empty()) {
        SaveDataManager::KeepBadRecord(StaticMissionLocalData::SaveDataKey, text, problem);
        return StartFresh(s);
    }
    // The record must be in place before the two checks, since they work on the live state and not
    // on `read`. A mission handed out by the first check has a new reset time, so the second one
    // leaves it alone.
    s.data = std::move(read);
    CheckStoredMission(s);
    StaticMissionLocalData::CheckDailyMissionTimer();
}

MissionState& Loaded() {
    MissionState& s = State();
    if (!s.loaded && !s.loading) {
        // Loading hands out missions through the operations below, which come back here.
        s.loading = true;
        ReadStored(s);
        if (!s.callbackRegistered) {
            SaveDataManager::RegisterReloadCallback([] { ReadStored(State()); });
            s.callbackRegistered = true;
        }
        s.loading = false;
        s.loaded = true;
    }
    return s;
}

}  // namespace

AllMissionLocaData& StaticMissionLocalData::Data() {
    return Loaded().data;
}

// Asks the state directly, so the question itself does not start a load.
bool StaticMissionLocalData::loaded() {
    return State().loaded;
}

void StaticMissionLocalData::Deserialise() {
    ReadStored(Loaded());
}

void StaticMissionLocalData::Serialize() {
    SaveDataManager::WriteString(SaveDataKey, Loaded().data.ToJson());
    SaveDataManager::FakeSaveFuntion();
}

// Goes through State() and not Loaded(): the table can be read without touching the player's
// record.
const AchievmentGoogleSheetImporter& StaticMissionLocalData::Table() {
    return TableOf(State());
}

// Draws among all table rows except the current mission, so the same one is not offered twice
// running. The drawn mission's stored count becomes its rank: no entry gives rank 0, a count of 2
// gives rank 2.
void StaticMissionLocalData::SetRandomAvailableMission() {
    MissionState& s = Loaded();
    DailyMissionLocalData& d = s.data.dailyMissionLocalData;
    const AchievmentGoogleSheetImporter& table = TableOf(s);
    // With 5 targets per row this is 4: a stored count of 3 stays and a count of 4 goes back to 0.
    // The loop does this for each row it passes, whether or not that row is then drawn.
    const int32_t lastRank = static_cast<int32_t>(table.TargetsPerRow()) - 1;
    std::vector<int32_t> candidates;
    for (const DailyMissionGoogleData& row : table.dailyMissionData) {
        if (row.ID == d.currentMissionID) continue;
        // A mission comes round again from its first target once it has reached the last rank.
        if (auto it = d.allClaimedMissions.find(row.ID);
            it != d.allClaimedMissions.end() && it->second >= lastRank)
            it->second = 0;
        candidates.push_back(row.ID);
    }
    // Also the case when the current mission is the table's only row. The current mission then
    // stays as it is.
    if (candidates.empty()) {
        Logger::LogError("The mission table has no mission to hand out");
        return;
    }
    const int count = static_cast<int>(candidates.size());
    int index = s.pick ? s.pick(count) : engine::Random::Range(0, count);
    // A pick outside the list, such as one equal to count, falls back to the first candidate,
    // which keeps the lookup below within bounds.
    if (index < 0 || index >= count) index = 0;
    d.currentMissionID = candidates[static_cast<size_t>(index)];
    const auto claims = d.allClaimedMissions.find(d.currentMissionID);
    d.currentMissionRank = claims == d.allClaimedMissions.end() ? 0 : claims->second;
    d.currentMissionClaimed = false;
    d.currentMissionCompleted = false;
}

void StaticMissionLocalData::HandOutNewMission(bool restartTimer) {
    DailyMissionLocalData& d = Daily();
    GameSessionManager::ResetDailyMissionLocalData();
    GameSessionManager::SaveDailyMissionData();
    // Without a restart the old reset time stands, so replacing a mission early does not put off
    // the next roll-over.
    if (restartTimer) d.SetTimer(engine::Time::wallClock());
    SetRandomAvailableMission();
    d.newCurrentMissionViewed = false;
    StoreNow();
}

bool StaticMissionLocalData::CheckDailyMissionTimer() {
    DailyMissionLocalData& d = Daily();
    // The reset time itself already counts as due. Before it, even a claimed mission stays on
    // offer.
    if (engine::Time::wallClock() < d.resetTime) return false;
    // A mission whose target is reached waits past its reset time until it is claimed.
    if (!d.currentMissionClaimed && (d.currentMissionCompleted || TargetReached())) return false;
    HandOutNewMission(true);
    return true;
}

const DailyMissionGoogleData* StaticMissionLocalData::CurrentMission() {
    return Table().FindMission(Daily().currentMissionID);
}

// A missing row or a rank outside its list gives 0, which TargetReached takes to mean that there
// is no target.
int32_t StaticMissionLocalData::CurrentTarget() {
    const DailyMissionGoogleData* row = CurrentMission();
    const int32_t rank = Daily().currentMissionRank;
    if (!row || rank < 0 || static_cast<size_t>(rank) >= row->value.size()) return 0;
    return row->value[static_cast<size_t>(rank)];
}

int32_t StaticMissionLocalData::CurrentAmount() {
    const DailyMissionGoogleData* row = CurrentMission();
    if (!row || !row->achievementType) return 0;
    return row->achievementType->GetTotalAmount(row->secondaryAchivementID);
}

// The test for a positive target matters: without it a missing mission would compare 0 >= 0, count
// as reached and hold back the roll-over.
bool StaticMissionLocalData::TargetReached() {
    const int32_t target = CurrentTarget();
    return target > 0 && CurrentAmount() >= target;
}

// An achievement's rank is the length of its ranksClaimed list, so a claim appends one entry. The
// first claim of an id creates the list with one entry, which GetAchievmentRank reports as 1.
void StaticMissionLocalData::AchievementClaimed(int32_t id) {
    auto& list = Data().allAchievementLocalData;
    for (AchievementLocalData& a : list)
        if (a.ID == id) {
            a.ranksClaimed.push_back(true);
            Serialize();
            return;
        }
    list.push_back({id, {true}});
    Serialize();
}

int32_t StaticMissionLocalData::GetAchievmentRank(int32_t id) {
    for (const AchievementLocalData& a : Data().allAchievementLocalData)
        if (a.ID == id) return static_cast<int32_t>(a.ranksClaimed.size());
    return 0;
}

void StaticMissionLocalData::ResetForTests(const AchievmentGoogleSheetImporter* table,
                                           std::function<int(int)> pick) {
    // The state is replaced first, as doing it later would wipe the table and the pick set below.
    State() = MissionState{};
    State().table = table;
    State().pick = std::move(pick);
}
