// The daily mission's life: handed out and stored at once, progress from the daily counters, a
// claim that pays once (also across a kill), and a new mission at the reset time unless a reached
// one waits to be claimed.
#include <gtest/gtest.h>

#include "economy/rewards/reward_base.h"
#include "progression/daily_mission_manager.h"
#include "progression/mission_button.h"
#include "progression/mission_fixture.h"

namespace {

class DailyMissionCycleTest : public MissionTest {
protected:
    /// The popup opened now.
    DailyMissionDisplay Open() {
        view = DailyMissionManager{};
        view.Setup();
        return view.display;
    }
    DailyMissionManager view;
};

TEST_F(DailyMissionCycleTest, AFullDayOfTwoMissionsFromAFreshStart) {
    // A first start hands out mission 10 and stores it at once, with its reset 24 hours ahead.
    EXPECT_EQ(Daily().currentMissionID, 10);
    EXPECT_EQ(Daily().resetTime, At("2025-03-06T10:00:00"));
    const std::string stored = StoredDocument(StaticMissionLocalData::SaveDataKey);
    EXPECT_NE(stored.find(R"("resetTime":"2025-03-06T10:00:00.0000000+00:00")"), std::string::npos) << stored;
    EXPECT_NE(stored.find(R"("currentMissionID":10)"), std::string::npos) << stored;

    // Seven jumps: the popup shows the target on both sides and a full bar; the claim pays 10 gems.
    Jump(7);
    DailyMissionDisplay shown = Open();
    EXPECT_EQ(shown.progress, "5/5");
    EXPECT_FLOAT_EQ(shown.fill, 1.0f);
    EXPECT_TRUE(shown.claimShown);
    EXPECT_FALSE(shown.watchAdShown);
    EXPECT_EQ(shown.descriptionKey, "DailyMission/JumpObstacles");
    EXPECT_EQ(shown.descriptionArguments, std::vector<std::string>{"5"});
    const int32_t gems = Gems();
    view.ClaimReward();
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_EQ(Daily().allClaimedMissions.at(10), 1);

    SetClock("2025-03-05T12:30:00");
    shown = Open();
    EXPECT_EQ(shown.timer.hours, 21);
    EXPECT_EQ(shown.timer.minutes, 30);
    EXPECT_TRUE(shown.newMissionGroupShown);

    // At the reset time mission 11 comes, with the counters from zero and a new 24 hours.
    SetClock("2025-03-06T10:00:00");
    EXPECT_TRUE(StaticMissionLocalData::CheckDailyMissionTimer());
    EXPECT_EQ(Daily().currentMissionID, 11);
    EXPECT_EQ(GameSessionManager::GetDailyMissionData().obstaclesJumped, 0);
    EXPECT_EQ(Daily().resetTime, At("2025-03-07T10:00:00"));
    GameSessionManager::GetDailyMissionData().shieldUsed = 1;
    const int32_t tokens = Tokens();
    Open();
    view.ClaimReward();
    EXPECT_EQ(Tokens(), tokens + 5);

    // Then mission 10 again, one rank up: target 10 for 20 gems.
    SetClock("2025-03-07T10:00:00");
    shown = Open();
    EXPECT_EQ(Daily().currentMissionID, 10);
    EXPECT_EQ(Daily().currentMissionRank, 1);
    EXPECT_EQ(view.amountNeeded, 10);
    EXPECT_EQ(shown.rewardText, StaticRewards().FindByName("gem")->GetRewardDisplayText(20));
    EXPECT_EQ(shown.progress, "0/10");

    // A second before the reset the timer reads 0 h 0 min.
    SetClock("2025-03-08T09:59:59");
    shown = Open();
    EXPECT_EQ(shown.timer.hours, 0);
    EXPECT_EQ(shown.timer.minutes, 0);
}

TEST_F(DailyMissionCycleTest, AReachedMissionWaitsPastItsResetUntilClaimedEvenIfNeverOpened) {
    Jump(5);  // reached in runs; the popup was never opened
    SetClock("2025-03-07T08:00:00");
    EXPECT_FALSE(StaticMissionLocalData::CheckDailyMissionTimer());
    EXPECT_EQ(Daily().currentMissionID, 10);
    EXPECT_TRUE(Open().claimShown);
    view.ClaimReward();
    // The reset time has passed: the next check rolls over at once.
    EXPECT_TRUE(StaticMissionLocalData::CheckDailyMissionTimer());
    EXPECT_EQ(Daily().currentMissionID, 11);
}

TEST_F(DailyMissionCycleTest, AnUnfinishedMissionIsReplacedAtTheResetAndItsCountsNeverCreditTheNext) {
    Jump(3);
    GameSessionManager::SaveDailyMissionData();
    SDM::Save();
    SetClock("2025-03-06T10:00:01");
    EXPECT_TRUE(StaticMissionLocalData::CheckDailyMissionTimer());
    EXPECT_EQ(Daily().currentMissionID, 11);
    EXPECT_FALSE(Daily().allClaimedMissions.count(10));  // unclaimed: its rank stays
    // Killed right after the roll-over: the stored counters are the zeroed ones.
    InstallStore(Stored());
    ForgetMissions();
    EXPECT_EQ(Daily().currentMissionID, 11);
    EXPECT_EQ(GameSessionManager::GetDailyMissionData().obstaclesJumped, 0);
}

TEST_F(DailyMissionCycleTest, ARowIsOfferedAtRankZeroThenOneThenZeroAgain) {
    std::vector<int32_t> ranksOfTen;
    for (int day = 0; day < 6; ++day) {
        if (Daily().currentMissionID == 10) ranksOfTen.push_back(Daily().currentMissionRank);
        Jump(100);
        GameSessionManager::GetDailyMissionData().shieldUsed = 100;
        Open();
        view.ClaimReward();
        engine::Time::setWallClock(Daily().resetTime);
        StaticMissionLocalData::CheckDailyMissionTimer();
    }
    EXPECT_EQ(ranksOfTen, (std::vector<int32_t>{0, 1, 0}));
}

TEST_F(DailyMissionCycleTest, AClaimPaysOnceForQuickPressesForASecondViewAndAfterARestart) {
    Jump(5);
    Open();
    const int32_t gems = Gems();
    view.ClaimReward();
    view.ClaimReward();
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_EQ(Daily().allClaimedMissions.at(10), 1);
    // Another view of the same mission (the title's popup opened again) refuses it.
    DailyMissionManager other;
    other.Setup();
    other.ClaimReward();
    // So does a new process over what was stored.
    RestartGame();
    StaticConsumableGameData::ResetForTests();
    DailyMissionManager afterRestart;
    afterRestart.Setup();
    afterRestart.ClaimReward();
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_EQ(Daily().allClaimedMissions.at(10), 1);
}

// A reward kind that stores the game as it grants, then is killed before anything else happens.
class KilledDuringGrant : public RewardBase {
public:
    KilledDuringGrant() : RewardBase(RewardTypes::gem, nullptr) {}
    void GrantItem(const std::vector<int32_t>&, bool) override {
        blobAtGrant = Trevik::SaveLoad::SaveDataManager::Save();
    }
    std::string blobAtGrant;
};

TEST_F(DailyMissionCycleTest, TheClaimIsStoredWithTheRewardsOwnSave) {
    KilledDuringGrant reward;
    const_cast<DailyMissionGoogleData*>(content->table.FindMission(10))->rewardType = &reward;
    Jump(5);
    Open();
    view.ClaimReward();
    // The process dies in the reveal: a restart finds the mission claimed.
    InstallStore(reward.blobAtGrant);
    ForgetMissions();
    EXPECT_TRUE(Daily().currentMissionClaimed);
    EXPECT_EQ(Daily().allClaimedMissions.at(10), 1);
    DailyMissionManager again;
    again.Setup();
    EXPECT_FALSE(again.display.currentMissionGroupShown);
}

TEST_F(DailyMissionCycleTest, SettingTheClockBackADayDelaysTheNextMissionUntilTheStoredReset) {
    SetClock("2025-03-06T10:00:00");
    ASSERT_TRUE(StaticMissionLocalData::CheckDailyMissionTimer());  // next reset 03-07 10:00
    for (const char* early : {"2025-03-05T10:00:00", "2025-03-06T10:00:00", "2025-03-07T09:59:59"}) {
        SetClock(early);
        EXPECT_FALSE(StaticMissionLocalData::CheckDailyMissionTimer()) << early;
    }
    SetClock("2025-03-07T10:00:00");
    EXPECT_TRUE(StaticMissionLocalData::CheckDailyMissionTimer());
}

// ---- Skipping with a video ----

class MissionSkipTest : public DailyMissionCycleTest {
protected:
    void SetUp() override {
        DailyMissionCycleTest::SetUp();
        Open();
        view.videoIsReady = [this] { return ready; };
        view.showVideo = [this](std::function<void(int, const std::string&)> callback) {
            pending = std::move(callback);
        };
    }
    bool ready = true;
    std::function<void(int, const std::string&)> pending;
};

TEST_F(MissionSkipTest, AWatchedVideoSwapsTheMissionKeepsTheTimerAndStartsFromZero) {
    Jump(3);
    SetClock("2025-03-05T12:30:00");
    view.WatchAd();
    ASSERT_TRUE(pending);
    pending(DailyMissionManager::kAdEventFinish, "");
    EXPECT_EQ(Daily().currentMissionID, 11);
    EXPECT_EQ(Daily().resetTime, At("2025-03-06T10:00:00"));
    EXPECT_EQ(view.display.timer.hours, 21);
    EXPECT_EQ(view.display.progress, "0/1");
    EXPECT_FALSE(Daily().allClaimedMissions.count(10));
    // The zeroed counters were stored with the new mission.
    EXPECT_NE(StoredDocument(GameSessionManager::dailyMissionKey).find(R"("obstaclesJumped":0)"),
              std::string::npos);
}

TEST_F(MissionSkipTest, EveryOtherOutcomeAndAnUnreadyVideoLeaveTheMission) {
    for (int outcome : {0, 1, 2, 3}) {
        view.WatchAd();
        ASSERT_TRUE(pending);
        pending(outcome, "");
        pending = nullptr;
        EXPECT_EQ(Daily().currentMissionID, 10) << outcome;
    }
    ready = false;
    view.WatchAd();
    EXPECT_FALSE(pending);
}

// ---- The title's button ----

TEST_F(DailyMissionCycleTest, TheTitleButtonSaysNewThenTheTimeLeftThenClaimWithAPulsingBadge) {
    MissionButtonState button = RefreshMissionButton();
    EXPECT_EQ(button.labelKey, "DailyMissionBlock/New");
    EXPECT_TRUE(button.badge);
    MarkMissionViewed();
    EXPECT_NE(StoredDocument(StaticMissionLocalData::SaveDataKey).find(R"("newCurrentMissionViewed":true)"),
              std::string::npos);
    SetClock("2025-03-05T12:30:00");
    button = RefreshMissionButton();
    EXPECT_EQ(button.labelKey, "DailyMissionBlock/Time");
    EXPECT_EQ(button.labelArguments, (std::vector<std::string>{"21", "30"}));
    EXPECT_FALSE(button.badge);
    Jump(5);
    button = RefreshMissionButton();
    EXPECT_EQ(button.labelKey, "DailyMissionBlock/Claim");
    EXPECT_TRUE(button.badge);
}

// ---- Stored records the game cannot use ----

TEST_F(DailyMissionCycleTest, AStoredRecordThatDoesNotReadIsKeptAndANewMissionHandedOut) {
    const char* bad[] = {
        "{not json",
        R"({"dailyMissionLocalData":{"resetTime":"2025-02-30T10:00:00","currentMissionID":11}})",
        R"({"dailyMissionLocalData":{"resetTime":"yesterday"}})",
        R"({"dailyMissionLocalData":{"currentMissionID":"eleven"}})",
        R"({"dailyMissionLocalData":{"allClaimedMissions":{"ten":1}}})",
    };
    for (const char* text : bad) {
        InstallDocument(StaticMissionLocalData::SaveDataKey, text);
        ForgetMissions();
        EXPECT_EQ(Daily().currentMissionID, 10) << text;
        EXPECT_EQ(Daily().resetTime, At("2025-03-06T10:00:00")) << text;
        ASSERT_FALSE(Kept(StaticMissionLocalData::SaveDataKey).empty()) << text;
        EXPECT_EQ(Kept(StaticMissionLocalData::SaveDataKey).back(), text);
    }
}

TEST_F(DailyMissionCycleTest, AStoredMissionTheTableNoLongerOffersIsReplacedWithAWarning) {
    const char* stored[] = {
        R"({"dailyMissionLocalData":{"resetTime":"2025-03-06T09:00:00","currentMissionID":99}})",
        R"({"dailyMissionLocalData":{"resetTime":"2025-03-06T09:00:00","currentMissionID":11,"currentMissionRank":3}})",
        R"({"dailyMissionLocalData":{"resetTime":"2025-03-06T09:00:00","currentMissionID":11,"currentMissionRank":-1}})",
    };
    for (const char* text : stored) {
        InstallDocument(StaticMissionLocalData::SaveDataKey, text);
        log.lines.clear();
        ForgetMissions();
        EXPECT_EQ(Daily().currentMissionID, 10) << text;
        EXPECT_EQ(Daily().currentMissionRank, 0) << text;
        EXPECT_EQ(Logged("a new mission is handed out"), 1) << text;
        EXPECT_EQ(Open().progress, "0/5");
    }
}

TEST_F(DailyMissionCycleTest, AStoredRecordReadsBackWithOrWithoutFractionAndOffset) {
    InstallDocument(StaticMissionLocalData::SaveDataKey,
                    R"({"allAchievementLocalData":[{"ID":3,"ranksClaimed":[true,true]}],
                        "dailyMissionLocalData":{"resetTime":"2025-03-06T09:00:00","allClaimedMissions":{"10":1},
                        "currentMissionID":11,"currentMissionRank":0,"newCurrentMissionViewed":true}})");
    ForgetMissions();
    EXPECT_EQ(Daily().currentMissionID, 11);
    EXPECT_EQ(Daily().resetTime, At("2025-03-06T09:00:00"));
    EXPECT_EQ(StaticMissionLocalData::GetAchievmentRank(3), 2);
    EXPECT_EQ(Daily().allClaimedMissions.at(10), 1);
    EXPECT_EQ(log.Problems(), 0);
}

}  // namespace
