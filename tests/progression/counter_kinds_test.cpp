// The counter kinds: each counter name reads its field of the right record (the daily kinds the
// daily-mission counters, the achievement kinds the all-time totals and the running run), and a
// name that is not a counter of the kind reads 0 with an error.
#include <gtest/gtest.h>

#include <functional>

#include "flow/game_play_session.h"
#include "outfits/outfit_content.h"
#include "progression/achievement_data_base.h"
#include "progression/mission_fixture.h"

namespace {

class CounterKindsTest : public MissionTest {};

// Pairs a counter's name with a setter for the field it should read. The setter takes the record
// as an argument, so one case serves both the daily and the all-time record.
struct CounterCase {
    const char* counter;
    std::function<void(GameSessionData&, int32_t)> set;
};

TEST_F(CounterKindsTest, EveryCounterReadsItsOwnFieldOfItsOwnRecord) {
    DailyMission_Data_ObstacleAvoid dailyAvoid;
    AchievementData_ObstacleAvoid allAvoid;
    DailyMission_Data_PowerUp dailyPower;
    AchievementData_PowerUp allPower;
    DailyMission_Data_UniqueValues dailyUnique;
    AchievementData_UniqueValues allUnique;
    // Holds references, so the six kind objects are declared before the table and must outlive it.
    struct KindCases {
        AchievementDataBase& daily;
        AchievementDataBase& allTime;
        std::vector<CounterCase> cases;
    };
    // The names do not always follow the fields: jetpack reads flyingUsed and pets_played_with
    // reads petPatted. The distance is the one float field here, hence the cast in its setter.
    const std::vector<KindCases> kinds = {
        {dailyAvoid,
         allAvoid,
         {{"jump", [](GameSessionData& r, int32_t v) { r.obstaclesJumped = v; }},
          {"slide", [](GameSessionData& r, int32_t v) { r.obstaclesSlide = v; }}}},
        {dailyPower,
         allPower,
         {{"magnet", [](GameSessionData& r, int32_t v) { r.magnetUsed = v; }},
          {"jetpack", [](GameSessionData& r, int32_t v) { r.flyingUsed = v; }},
          {"shield", [](GameSessionData& r, int32_t v) { r.shieldUsed = v; }},
          {"doubleToken", [](GameSessionData& r, int32_t v) { r.doubleTokenUsed = v; }}}},
        {dailyUnique,
         allUnique,
         {{"portals_used", [](GameSessionData& r, int32_t v) { r.portalUsed = v; }},
          {"pets_played_with", [](GameSessionData& r, int32_t v) { r.petPatted = v; }},
          {"pets_fed", [](GameSessionData& r, int32_t v) { r.petFed = v; }},
          {"portals_skipped", [](GameSessionData& r, int32_t v) { r.portalSkipped = v; }},
          {"missions_completed", [](GameSessionData& r, int32_t v) { r.missionsCompleted = v; }},
          {"revive", [](GameSessionData& r, int32_t v) { r.revived = v; }},
          {"gems_collection", [](GameSessionData& r, int32_t v) { r.gemsCollected = v; }},
          {"run_distance",
           [](GameSessionData& r, int32_t v) { r.DistanceTravelled = static_cast<float>(v); }}}},
    };
    for (const KindCases& kind : kinds)
        for (const CounterCase& c : kind.cases) {
            // Both records are emptied for each case, so a counter that reads a neighbouring field
            // finds 0 and not a value left by an earlier case. The amounts 3 and 40 differ so that
            // reading the wrong record shows as well.
            GameSessionManager::GetDailyMissionData() = {};
            GameSessionManager::OverallGameSession() = {};
            c.set(GameSessionManager::GetDailyMissionData(), 3);
            c.set(GameSessionManager::OverallGameSession(), 40);
            EXPECT_EQ(kind.daily.GetTotalAmount(c.counter), 3) << kind.daily.name() << " " << c.counter;
            EXPECT_EQ(kind.allTime.GetTotalAmount(c.counter), 40) << kind.allTime.name() << " " << c.counter;
        }
}

TEST_F(CounterKindsTest, TheRunsShareCountsOnlyWhatARunGathers) {
    GamePlaySession run;
    run.StartNewSession();
    // Refers to the run's own session, so it is taken after StartNewSession, and the values set
    // through it are what the kinds see by way of their session pointer.
    GameSessionData& r = *run.GameSession();
    r.obstaclesJumped = 2;
    r.shieldUsed = 1;
    r.portalUsed = 4;
    r.petFed = 9;  // pets are fed between runs: no run share
    r.DistanceTravelled = 10.5f;
    AchievementData_ObstacleAvoid avoid;
    AchievementData_PowerUp power;
    AchievementData_UniqueValues unique;
    // The list's type is spelled out because the three addresses have different types and none
    // could be deduced from them.
    for (AchievementDataBase* kind : std::initializer_list<AchievementDataBase*>{&avoid, &power, &unique})
        kind->IngameSessionData = &run;
    EXPECT_EQ(avoid.GetSessionBonusAmount("jump"), 2);
    EXPECT_EQ(power.GetSessionBonusAmount("shield"), 1);
    EXPECT_EQ(unique.GetSessionBonusAmount("portals_used"), 4);
    EXPECT_EQ(unique.GetSessionBonusAmount("pets_fed"), 0);
    EXPECT_EQ(unique.GetSessionBonusAmount("run_distance"), 10);  // halves to even
    // Without a running session the share is 0, even for a counter that gave 4 a moment ago.
    unique.IngameSessionData = nullptr;
    EXPECT_EQ(unique.GetSessionBonusAmount("portals_used"), 0);
}

TEST_F(CounterKindsTest, DistanceRoundsHalvesToEvenAndOutfitCountsComeFromTheirRecords) {
    DailyMission_Data_UniqueValues daily;
    AchievementData_UniqueValues allTime;
    // The pair 2.5 to 2 and 3.5 to 4 rules out other roundings: halves upward would turn 2.5 into
    // 3, and cutting off would turn 3.5 into 3. Both values are exact in a float, so they are true
    // halves.
    for (const auto& [distance, rounded] :
         std::vector<std::pair<float, int32_t>>{{2.5f, 2}, {3.5f, 4}, {3.49f, 3}, {0, 0}}) {
        GameSessionManager::GetDailyMissionData().DistanceTravelled = distance;
        EXPECT_EQ(daily.GetTotalAmount("run_distance"), rounded) << distance;
    }
    // Outfits worn at a run's start since the mission came: a daily count only.
    GameSessionManager::GetDailyMissionData().allOutfitRan = {1, 4, 5};
    // The all-time record gets the same outfits, so its 0 below comes from the kind not counting
    // them and not from an empty record.
    GameSessionManager::OverallGameSession().allOutfitRan = {1, 4, 5};
    EXPECT_EQ(daily.GetTotalAmount("equip_outfits"), 3);
    EXPECT_EQ(allTime.GetTotalAmount("equip_outfits"), 0);
    // Owned outfits of the catalogue: a new player owns outfit 1.
    daily.outfitData = &StaticOutfitContent().catalogue;
    allTime.outfitData = &StaticOutfitContent().catalogue;
    EXPECT_EQ(daily.GetTotalAmount("outfit_unlocked"), 1);
    // The outfit is added to the owned ones without being put on, and the count still goes from 1
    // to 2. Both kinds count ownership, not what the daily or all-time record holds.
    StaticLocalOutfitDataManager::AddOutfit({{0, 4, false}}, false);
    EXPECT_EQ(allTime.GetTotalAmount("outfit_unlocked"), 2);
}

TEST_F(CounterKindsTest, ANameThatIsNoCounterOfTheKindReadsZeroWithAnError) {
    DailyMission_Data_PowerUp power;
    // With 5 in the field, a lookup that ignored case would return 5 for Magnet; the expected 0
    // shows that names must match exactly.
    GameSessionManager::GetDailyMissionData().magnetUsed = 5;
    EXPECT_EQ(power.GetTotalAmount("jump"), 0);
    EXPECT_EQ(power.GetTotalAmount("Magnet"), 0);
    // The counter for flying is called jetpack, so this name is refused too. It is the third
    // error, after jump and Magnet: forcing an amount reports a bad name just as reading does.
    power.ForceTotalAmount("flying", 7);
    EXPECT_EQ(Logged("is not a counter of DailyMission_Data_PowerUp"), 3);
    EXPECT_TRUE(power.CheckTypeConvertor("powerup"));
    EXPECT_FALSE(power.CheckTypeConvertor("unique"));
    // Forcing replaces the stored amount: 5 becomes 7, not 12.
    power.ForceTotalAmount("magnet", 7);
    EXPECT_EQ(GameSessionManager::GetDailyMissionData().magnetUsed, 7);
}

}  // namespace
