#pragma once
// A small mission table over the game's reward kinds, a fresh save store and a settable wall
// clock. Draws pick the first candidate unless a test says otherwise.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "economy/rewards/all_reward_types.h"
#include "economy/static_consumable_game_data.h"
#include "flow/game_session_manager.h"
#include "foundation/local_date_time.h"
#include "outfits/static_local_outfit_data_manager.h"
#include "pets/static_local_pet_manager.h"
#include "platform/time.h"
#include "progression/mission_content.h"
#include "progression/static_mission_local_data.h"
#include "support/save_store_fixture.h"

class MissionTest : public ProgressStoreTest {
protected:
    // Rows 10 (jump [5, 10, 20] for gems [10, 20, 30]) and 11 (shield [1, 2, 3] for tokens [5, 10, 15]).
    static constexpr const char* kTwoRows = R"({"dailyMissionData": [
        {"ID": 10, "description": "DailyMission/JumpObstacles", "value": [5, 10, 20],
         "achievementType": "DailyMission_Data_ObstacleAvoid", "secondaryAchivementID": "jump",
         "rewardType": "gem", "rewardValue": [10, 20, 30]},
        {"ID": 11, "description": "DailyMission/UseShield", "value": [1, 2, 3],
         "achievementType": "DailyMission_Data_PowerUp", "secondaryAchivementID": "shield",
         "rewardType": "token", "rewardValue": [5, 10, 15]}]})";

    void SetUp() override {
        // Local dates in these tests are UTC's, whatever the machine's zone.
        setenv("TZ", "UTC", 1);
        tzset();
        ProgressStoreTest::SetUp();
        SetClock("2025-03-05T10:00:00");
        UseTable(kTwoRows);
    }
    void TearDown() override {
        StaticMissionLocalData::ResetForTests();
        ProgressStoreTest::TearDown();
    }

    void UseTable(const char* document) {
        content = std::make_unique<MissionContent>();
        ContentProblems problems;
        ASSERT_TRUE(content->Read(engine::Json::parse(document), problems, StaticRewards()))
            << (problems.empty() ? "" : problems[0].Text());
        ForgetMissions();
    }
    /// The missions load again, as at a new process's start-up.
    void ForgetMissions() {
        StaticMissionLocalData::ResetForTests(&content->table,
                                              [this](int count) { return pick < count ? pick : 0; });
        StaticMissionLocalData::Daily();
    }
    /// Stores everything, then starts the process again.
    void RestartGame() {
        Restart();
        ForgetMissions();
    }
    static void SetClock(const std::string& localTime) {
        engine::Time::setWallClock(*Trevik::Utils::ParseDateTime(localTime));
    }
    static double At(const std::string& localTime) { return *Trevik::Utils::ParseDateTime(localTime); }
    /// Warnings and errors logged that contain `needle`.
    int Logged(const std::string& needle) const {
        return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(), [&](const LogLine& l) {
            return l.level != engine::LogLevel::Info && l.text.find(needle) != std::string::npos;
        }));
    }
    static DailyMissionLocalData& Daily() { return StaticMissionLocalData::Daily(); }
    static int32_t Gems() { return StaticConsumableGameData::localData().currentHardCurrency; }
    static int32_t Tokens() { return StaticConsumableGameData::localData().currentTokenCurrency; }
    static void Jump(int times) { GameSessionManager::GetDailyMissionData().obstaclesJumped += times; }

    std::unique_ptr<MissionContent> content;
    int pick = 0;
};
