/*
 * Builds the daily mission table from JSON and hands out the game's shared copy. The
 * MissionContent constructor creates the counter kinds, then Load or Read passes a document to
 * ReadFile, which turns kind and reward names into raw pointers and keeps the rows that raised no
 * problem. StaticMissionTable does this once and then connects the outfit catalogue to the kinds
 * that count unique values.
 */
#include "progression/mission_content.h"

#include <set>

#include "economy/rewards/all_reward_types.h"
#include "outfits/outfit_content.h"

namespace {
constexpr ContentRange kID = Between(1, 1000000);
constexpr ContentRange kAmount = Between(1, 1000000);

// Whole numbers of a list, each in range; the list is left short on a problem.
std::vector<int32_t> ReadInts(ContentObject& row, const char* key, bool& ok) {
    std::vector<int32_t> out;
    for (const ContentValue& item : row.List(key, Presence::Required)) {
        // Int returns a value and no status, so a risen problem count is what marks the item as
        // bad.
        const size_t before = item.file().ProblemCount();
        const int32_t v = item.Int(0, kAmount);
        if (item.file().ProblemCount() != before) ok = false;
        // The value is added even when its read noted a problem, so callers must go by ok and not
        // by the length of the list.
        out.push_back(v);
    }
    return out;
}
}  // namespace

// The pointer leads into dailyMissionData and holds only while that vector is left unchanged.
const DailyMissionGoogleData* AchievmentGoogleSheetImporter::FindMission(int32_t id) const {
    for (const DailyMissionGoogleData& row : dailyMissionData)
        if (row.ID == id) return &row;
    return nullptr;
}

const AchievementDataBase* AchievmentGoogleSheetImporter::FindDailyKind(const std::string& name) const {
    for (const auto& kind : allDailyMissionTypes)
        if (kind->name() == name) return kind.get();
    return nullptr;
}

// The kinds must exist before any row is read, because ReadFile looks each one up by name. Rows
// keep raw pointers to them, so they must stay in the table as long as the rows do.
MissionContent::MissionContent() {
    table.allDailyMissionTypes.push_back(std::make_unique<DailyMission_Data_ObstacleAvoid>());
    table.allDailyMissionTypes.push_back(std::make_unique<DailyMission_Data_PowerUp>());
    table.allDailyMissionTypes.push_back(std::make_unique<DailyMission_Data_UniqueValues>());
}

bool MissionContent::Load(ContentProblems& problems, const AllRewardTypes& rewards) {
    const size_t before = problems.size();
    ContentFile file(kPath, problems);
    ReadFile(file, rewards);
    // Compares counts because the caller's list may already hold problems from other files. On
    // false the table still has the rows that passed.
    return problems.size() == before;
}

bool MissionContent::Read(const engine::Json& document, ContentProblems& problems,
                          const AllRewardTypes& rewards) {
    const size_t before = problems.size();
    ContentFile file(kPath, document, problems);
    ReadFile(file, rewards);
    return problems.size() == before;
}

void MissionContent::ReadFile(ContentFile& file, const AllRewardTypes& rewards) {
    // Only the address is kept, and rows point at reward kinds found through it, so the rewards
    // must outlive the table.
    table.allRewardTypes = &rewards;
    ContentObject root = file.Root();
    const std::vector<ContentValue> rows = root.List("dailyMissionData", Presence::Required);
    std::set<int32_t> ids;
    size_t targets = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        ContentObject row = rows[i].Object();
        // Taken before the row's first field is read, so that any problem in the row keeps it out
        // of the table below.
        const size_t before = file.ProblemCount();
        DailyMissionGoogleData m;
        m.ID = row.Field("ID", Presence::Required).Int(0, kID);
        // An ID is remembered even if its row is later dropped, so a second use is still reported.
        // IDs of 0 or less are not compared with each other.
        if (m.ID > 0 && !ids.insert(m.ID).second)
            row.Problem("ID", "mission " + std::to_string(m.ID) + " is listed twice");
        m.description = row.Name("description");
        m.achievementType = row.Token("achievementType", "daily counter kind",
                                      [this](const std::string& n) { return table.FindDailyKind(n); });
        m.secondaryAchivementID = row.Name("secondaryAchivementID");
        // Checked only when both the kind and the counter name were read, so one bad field does
        // not raise a second problem here.
        if (m.achievementType && !m.secondaryAchivementID.empty() &&
            !m.achievementType->HasCounter(m.secondaryAchivementID))
            row.Problem("secondaryAchivementID",
                        "unknown counter '" + m.secondaryAchivementID + "' of " + m.achievementType->name());
        m.rewardType = row.Token("rewardType", "reward kind",
                                 [&rewards](const std::string& n) { return rewards.FindByName(n); });
        // Goes false when an item is bad, which skips the length checks below and leaves just the
        // item's own problem.
        bool listsOk = true;
        m.value = ReadInts(row, "value", listsOk);
        m.rewardValue = ReadInts(row, "rewardValue", listsOk);
        // Every row follows the first row's number of targets.
        if (i == 0) targets = m.value.size();
        // If the first row has 3 targets, a later row with 2 targets or with 2 rewards is reported
        // and left out. The first row sets the count even if it is dropped itself.
        if (listsOk && m.value.empty()) row.Problem("value", "expected at least one target");
        if (listsOk && i > 0 && m.value.size() != targets)
            row.Problem("value", "expected " + std::to_string(targets) +
                                     " targets, as the first row has, not " + std::to_string(m.value.size()));
        if (listsOk && m.rewardValue.size() != targets)
            row.Problem("rewardValue", "expected " + std::to_string(targets) +
                                           " rewards, one per target, not " +
                                           std::to_string(m.rewardValue.size()));
        if (file.ProblemCount() == before) table.dailyMissionData.push_back(std::move(m));
    }
    // Counts the authored rows, not the accepted ones, so two rows with one of them dropped still
    // pass.
    if (rows.size() < 2)
        root.Problem("dailyMissionData",
                     "expected at least two missions, not " + std::to_string(rows.size()));
}

const AchievmentGoogleSheetImporter& StaticMissionTable() {
    static const AchievmentGoogleSheetImporter& table = []() -> const AchievmentGoogleSheetImporter& {
        // Static, because the returned reference and the rows' pointers lead into this object for
        // the rest of the run.
        static MissionContent loaded;
        ContentProblems problems;
        // Problems are logged and the game goes on with the rows that passed.
        if (!loaded.Load(problems, StaticRewards())) LogContentProblems("Mission content", problems);
        // outfit_unlocked counts the catalogue's outfits the player owns.
        for (auto& kind : loaded.table.allDailyMissionTypes)
            if (auto* unique = dynamic_cast<AchievementData_UniqueValues*>(kind.get()))
                unique->outfitData = &StaticOutfitContent().catalogue;
        return loaded.table;
    }();
    return table;
}
