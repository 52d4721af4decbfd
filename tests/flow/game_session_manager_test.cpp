/*
 * Checks the manager that keeps three records in the save store: all-time totals, the daily
 * mission period and a short list of recent runs. A finished run enters through
 * RecordGameSessionData, which updates the records and writes them. The tests then look at the
 * stored text, or restart and read the records back through the manager's static calls.
 */
#include "flow/game_session_manager.h"

#include <gtest/gtest.h>

#include "support/save_store_fixture.h"

namespace {

// AddDistance also sets Score, so a run of 120.5 scores 120; PlayTimes stays 0 and is counted when
// the run is recorded.
GameSessionData RunOf(float distance, int32_t gems = 0) {
    GameSessionData run;
    run.AddDistance(distance);
    run.gemsCollected = gems;
    return run;
}

std::vector<float> RecentDistances() {
    std::vector<float> out;
    for (const auto& run : GameSessionManager::RecentSessions()) out.push_back(run.DistanceTravelled);
    return out;
}

}  // namespace

using GameSessionManagerTest = MemoryStoreTest;

TEST_F(GameSessionManagerTest, FirstStartHasFreshRecords) {
    EXPECT_EQ(GameSessionManager::OverallGameSession(), GameSessionData{});
    EXPECT_EQ(GameSessionManager::GetDailyMissionData(), GameSessionData{});
    EXPECT_TRUE(GameSessionManager::RecentSessions().empty());
}

TEST_F(GameSessionManagerTest, RecordingARunWritesTheThreeDocuments) {
    GameSessionManager::RecordGameSessionData(RunOf(120.5f, 4));

    const GameSessionData overall = GameSessionData::Parse(Stored(GameSessionManager::gameSessionKey));
    EXPECT_EQ(overall.Score, 120);
    EXPECT_EQ(overall.PlayTimes, 1);
    EXPECT_EQ(overall.gemsCollected, 4);
    EXPECT_EQ(Stored(GameSessionManager::dailyMissionKey),
              GameSessionManager::GetDailyMissionData().ToJson());
    // The list holds the run as it was, with PlayTimes 0, while the overall record has counted it
    // as 1.
    EXPECT_EQ(Stored(GameSessionManager::recentSessionsKey),
              "{\"sessions\":[" + RunOf(120.5f, 4).ToJson() + "]}");
}

TEST_F(GameSessionManagerTest, AllTimeGemsGrowAtEachRunEnd) {
    GameSessionManager::RecordGameSessionData(RunOf(10, 3));
    EXPECT_EQ(GameSessionManager::OverallGameSession().gemsCollected, 3);
    GameSessionManager::RecordGameSessionData(RunOf(10, 5));
    EXPECT_EQ(GameSessionManager::OverallGameSession().gemsCollected, 8);
}

TEST_F(GameSessionManagerTest, RecentListKeepsTheLastThreeRunsOldestFirst) {
    for (float d : {1.0f, 2.0f, 3.0f, 4.0f}) GameSessionManager::RecordGameSessionData(RunOf(d));
    EXPECT_EQ(RecentDistances(), (std::vector<float>{2, 3, 4}));
}

TEST_F(GameSessionManagerTest, RecordsSurviveARestart) {
    // The list drops 100, the oldest, yet the overall record still covers the four runs: best
    // score 250, 4 plays, 4 gems.
    for (float d : {100.0f, 250.0f, 50.0f, 75.0f}) GameSessionManager::RecordGameSessionData(RunOf(d, 1));
    // The accessor returns a reference, so this edits the live record; SaveDailyMissionData then
    // writes it to the store.
    GameSessionManager::GetDailyMissionData().obstaclesJumped = 9;
    GameSessionManager::SaveDailyMissionData();

    Restart();

    EXPECT_EQ(RecentDistances(), (std::vector<float>{250, 50, 75}));
    EXPECT_EQ(GameSessionManager::OverallGameSession().Score, 250);
    EXPECT_EQ(GameSessionManager::OverallGameSession().PlayTimes, 4);
    EXPECT_EQ(GameSessionManager::OverallGameSession().gemsCollected, 4);
    EXPECT_EQ(GameSessionManager::GetDailyMissionData().obstaclesJumped, 9);

    // The list keeps rolling after the restart.
    GameSessionManager::RecordGameSessionData(RunOf(5));
    EXPECT_EQ(RecentDistances(), (std::vector<float>{50, 75, 5}));
}

TEST_F(GameSessionManagerTest, OlderEmptyRecentListsReadAsNoRuns) {
    struct Case {
        const char* stored;
        size_t runs;
    };
    for (const Case& c : {Case{"{}", 0}, Case{"{\"sessions\":[]}", 0}, Case{"not json", 0},
                          Case{"{\"sessions\":[{\"Score\":3},{\"Score\":4}]}", 2}}) {
        // WriteString changes the store beneath the manager, so LoadAllData is called to make it
        // read the new text.
        Trevik::SaveLoad::SaveDataManager::WriteString(GameSessionManager::recentSessionsKey, c.stored);
        GameSessionManager::LoadAllData();
        EXPECT_EQ(GameSessionManager::RecentSessions().size(), c.runs) << c.stored;
    }
}

TEST_F(GameSessionManagerTest, AnOverlongStoredListIsCutToTheNewestRuns) {
    std::string text = "{\"sessions\":[";
    // Five runs are stored where three are kept, so loading drops 1 and 2 from the front. The next
    // run then pushes out 3 as usual.
    for (int i = 1; i <= 5; ++i) {
        if (i > 1) text += ',';
        text += RunOf(static_cast<float>(i)).ToJson();
    }
    text += "]}";
    Trevik::SaveLoad::SaveDataManager::WriteString(GameSessionManager::recentSessionsKey, text);
    GameSessionManager::LoadAllData();
    EXPECT_EQ(RecentDistances(), (std::vector<float>{3, 4, 5}));
    GameSessionManager::RecordGameSessionData(RunOf(6));
    EXPECT_EQ(RecentDistances(), (std::vector<float>{4, 5, 6}));
}

TEST_F(GameSessionManagerTest, AReloadOfTheStoreReplacesTheRecords) {
    GameSessionManager::RecordGameSessionData(RunOf(42));
    const std::string blob = Trevik::SaveLoad::SaveDataManager::Save();
    GameSessionManager::RecordGameSessionData(RunOf(99));
    ASSERT_EQ(GameSessionManager::OverallGameSession().PlayTimes, 2);

    // The blob was taken after the first run, so loading it undoes the second. LoadAllData is not
    // called here: loading the store is enough for the manager to show the older records.
    Trevik::SaveLoad::SaveDataManager::Load(blob);

    EXPECT_EQ(GameSessionManager::OverallGameSession().PlayTimes, 1);
    EXPECT_EQ(RecentDistances(), (std::vector<float>{42}));
}

TEST_F(GameSessionManagerTest, DailyResetStartsAnEmptyPeriod) {
    GameSessionManager::GetDailyMissionData().gemsCollected = 3;
    GameSessionManager::SaveDailyMissionData();
    GameSessionManager::ResetDailyMissionLocalData();
    EXPECT_EQ(GameSessionManager::GetDailyMissionData(), GameSessionData{});
    // The reset record is saved here, before the stored text is compared.
    GameSessionManager::SaveDailyMissionData();
    EXPECT_EQ(Stored(GameSessionManager::dailyMissionKey), GameSessionData{}.ToJson());
}

TEST_F(GameSessionManagerTest, ABadRecordIsKeptBesideTheStoreBeforeItIsReset) {
    using SDM = Trevik::SaveLoad::SaveDataManager;
    struct Case {
        const char* key;
        const char* bad;
    };
    // One bad run makes the whole list bad, and -2147483648 fits an int32_t but is refused as a
    // count.
    for (const Case& c :
         {Case{GameSessionManager::gameSessionKey, "{\"DistanceTravelled\":1e999}"},
          Case{GameSessionManager::gameSessionKey, "{\"PlayTimes\":-2147483648}"},
          Case{GameSessionManager::dailyMissionKey, "{\"obstaclesJumped\":\"lots\"}"},
          Case{GameSessionManager::recentSessionsKey, "{\"sessions\":[{\"Score\":3},{\"Score\":[]}]}"},
          Case{GameSessionManager::recentSessionsKey, "not json"}}) {
        // Each case gets a new store and a good run first, so the damage below is confined to one
        // key.
        InstallStore("");
        GameSessionManager::RecordGameSessionData(RunOf(120, 2));
        SDM::WriteString(c.key, c.bad);
        Restart();
        // Lines logged before this load must not add to the count below.
        log.lines.clear();

        // Touching the records loads them: the bad one is kept, named in the log, and reset.
        const GameSessionData overall = GameSessionManager::OverallGameSession();
        EXPECT_EQ(Kept(c.key), std::vector<std::string>{c.bad}) << c.key << " " << c.bad;
        EXPECT_EQ(log.Count(std::string("\"") + c.key + "\" is bad"), 1) << c.bad;
        // Keys are const char*, so one side becomes a std::string to compare the text and not the
        // pointers.
        if (c.key == std::string(GameSessionManager::gameSessionKey)) {
            EXPECT_EQ(overall, GameSessionData{});
        } else {
            EXPECT_EQ(overall.PlayTimes, 1) << "the good records are untouched";
            EXPECT_EQ(overall.gemsCollected, 2);
        }
        SDM::DelayedSave();
        Restart();
        // This read loads the records again. Bad text still in the store would be kept once more,
        // so an empty list shows that the fresh record was saved.
        GameSessionManager::OverallGameSession();
        EXPECT_TRUE(Kept(c.key).empty()) << "the fresh record replaced the bad text: " << c.bad;
    }
}
