/*
 * Drives the session tracker and checks how a run reaches three records: the run itself, the daily
 * mission record and the all-time record. Starting opens a run; positions and pickups then fill
 * the run and the daily record at once, while stopping adds the run to the all-time record and the
 * recent runs. Pet care goes round the run, straight to the two lasting records. Distance is
 * measured from the last tracked position, which pauses and new runs leave as it is, so some
 * expected values depend on the run before.
 */
#include <gtest/gtest.h>

#include "flow/game_play_session_tracker.h"
#include "flow/game_session_manager.h"
#include "flow/run_report.h"
#include "foundation/shared_variables.h"
#include "platform/engine.h"
#include "support/save_store_fixture.h"

namespace {

// A tracker on a stand-alone object, fed runner positions directly.
class SessionTrackerTest : public MemoryStoreTest {
protected:
    void SetUp() override {
        MemoryStoreTest::SetUp();
        tracker = std::make_shared<GamePlaySessionTracker>();
        tracker->sessionData = &session;
        tracker->DoublePetTokenBoosterActive = &doubleTokens;
    }

    // Needs a started run: before the first start the session gives null instead of run data.
    GameSessionData& Run() { return *session.GameSession(); }
    static GameSessionData& Daily() { return GameSessionManager::GetDailyMissionData(); }
    static GameSessionData& Overall() { return GameSessionManager::OverallGameSession(); }

    void RunTo(float z) { tracker->TrackPosition({0, 0, z}); }

    // The tracker keeps raw pointers to these two, so they are declared before it and destroyed
    // after it.
    GamePlaySession session;
    BoolVariable doubleTokens{false};
    std::shared_ptr<GamePlaySessionTracker> tracker;
};

}  // namespace

TEST_F(SessionTrackerTest, DistanceOnlyGrowsWhileTrackingForward) {
    RunTo(50);  // before the run: not measured, and prevPos stays at the origin
    tracker->StartTracking();
    RunTo(10);  // first tracked frame measures from the origin
    RunTo(25.5f);
    RunTo(20);  // a push backwards never reduces the distance
    // Measured from 20, where the push back left the runner, and not from the furthest point: 10 +
    // 15.5 + 0 + 10 = 35.5. The score drops the fraction.
    RunTo(30);
    EXPECT_FLOAT_EQ(Run().DistanceTravelled, 35.5f);
    EXPECT_EQ(Run().Score, 35);

    tracker->PauseTracking();
    RunTo(30);  // a paused frame measures nothing
    RunTo(45);
    EXPECT_FLOAT_EQ(Run().DistanceTravelled, 35.5f);
    tracker->ResumeTracking();
    RunTo(45);  // measured from the last tracked position
    // The paused frames left the last tracked position at 30, so the whole stretch to 45 is added
    // now: 35.5 + 15.
    EXPECT_FLOAT_EQ(Run().DistanceTravelled, 50.5f);
}

TEST_F(SessionTrackerTest, TheRunsDistanceReachesTheDailyRecordAsItGoes) {
    Daily().DistanceTravelled = 100;
    tracker->StartTracking();
    RunTo(40);
    EXPECT_FLOAT_EQ(Daily().DistanceTravelled, 140.0f);
    RunTo(30);
    // Adds 30 from the new position, so the run's 40 + 30 comes on top of the 100 already in the
    // record.
    RunTo(60);
    EXPECT_FLOAT_EQ(Daily().DistanceTravelled, 170.0f);
    tracker->StopTracking();
    EXPECT_FLOAT_EQ(GameSessionData::Parse(Stored(GameSessionManager::dailyMissionKey)).DistanceTravelled,
                    170.0f);
}

TEST_F(SessionTrackerTest, TokensCountDoubleWhileTheBoosterRuns) {
    tracker->OnPetTrailTokenCollected();  // no run yet: ignored
    tracker->StartTracking();
    tracker->OnPetTrailTokenCollected();
    // Only tokens from here on are doubled: 1 before, 2 after.
    doubleTokens.SetRuntimeValue(true);
    tracker->OnPetTrailTokenCollected();
    EXPECT_EQ(Run().PetTrailTokensCollected, 3);
}

TEST_F(SessionTrackerTest, EventCountersFillTheRunAndTheDailyRecordAtOnce) {
    using Op = void (GamePlaySessionTracker::*)();
    struct Case {
        Op op;
        int32_t GameSessionData::*counter;
    };
    const Case cases[] = {
        {&GamePlaySessionTracker::MagnetPickedUp, &GameSessionData::magnetUsed},
        {&GamePlaySessionTracker::ShieldPickedUp, &GameSessionData::shieldUsed},
        {&GamePlaySessionTracker::FlyingPickedUp, &GameSessionData::flyingUsed},
        {&GamePlaySessionTracker::DoubleTokenPickedUp, &GameSessionData::doubleTokenUsed},
        {&GamePlaySessionTracker::ObstaclesJumped, &GameSessionData::obstaclesJumped},
        {&GamePlaySessionTracker::ObstaclesSlide, &GameSessionData::obstaclesSlide},
        {&GamePlaySessionTracker::PortalUsed, &GameSessionData::portalUsed},
        {&GamePlaySessionTracker::PortalSkipped, &GameSessionData::portalSkipped},
        {&GamePlaySessionTracker::PetsCollected, &GameSessionData::petsCollected},
        {&GamePlaySessionTracker::Revived, &GameSessionData::revived},
        {&GamePlaySessionTracker::GemsCollected, &GameSessionData::gemsCollected},
    };
    tracker->StartTracking();
    // Each event comes twice, which tells a counter that adds from one that is merely set to 1.
    for (const Case& c : cases) {
        ((*tracker).*c.op)();
        ((*tracker).*c.op)();
        EXPECT_EQ(Run().*c.counter, 2);
        EXPECT_EQ(Daily().*c.counter, 2);
        EXPECT_EQ(Overall().*c.counter, 0);  // the all-time record gains them at the run's end
    }
    // Levels go another way: the run has them at once, the daily record does not, and the all-time
    // record gains them when the run stops.
    tracker->OnMoveToNewLevel();
    EXPECT_EQ(Run().Levels, 1);
    EXPECT_EQ(Daily().Levels, 0);

    tracker->StopTracking();
    for (const Case& c : cases) EXPECT_EQ(Overall().*c.counter, 2);
    EXPECT_EQ(Overall().Levels, 1);
}

TEST_F(SessionTrackerTest, PetCareOutsideARunWritesTheDailyAndAllTimeRecords) {
    tracker->PetFed();
    tracker->PetPatted();
    tracker->PetPatted();
    // Care opens no run, and both records are already in the store although nothing was started or
    // stopped.
    EXPECT_EQ(session.GameSession(), nullptr);
    EXPECT_EQ(GameSessionData::Parse(Stored(GameSessionManager::dailyMissionKey)).petFed, 1);
    EXPECT_EQ(GameSessionData::Parse(Stored(GameSessionManager::dailyMissionKey)).petPatted, 2);
    EXPECT_EQ(GameSessionData::Parse(Stored(GameSessionManager::gameSessionKey)).petFed, 1);
    EXPECT_EQ(GameSessionData::Parse(Stored(GameSessionManager::gameSessionKey)).petPatted, 2);

    tracker->StartTracking();
    tracker->PetFed();
    // During a run the care still bypasses it; the all-time count moves at once, without waiting
    // for the end.
    EXPECT_EQ(Run().petFed, 0);
    EXPECT_EQ(Overall().petFed, 2);
}

TEST_F(SessionTrackerTest, ARunEndedTwiceIsRecordedOnce) {
    tracker->StartTracking();
    RunTo(80);
    tracker->GemsCollected();
    tracker->StopTracking();
    tracker->StopTracking();
    // The session is ended directly as well, past the tracker, and this third end must also add
    // nothing.
    session.EndSession();

    EXPECT_EQ(Overall().PlayTimes, 1);
    EXPECT_EQ(Overall().gemsCollected, 1);
    EXPECT_EQ(GameSessionManager::RecentSessions().size(), 1u);

    // The next run is recorded as usual.
    tracker->StartTracking();
    RunTo(100);
    tracker->StopTracking();
    EXPECT_EQ(Overall().PlayTimes, 2);
    // 80 + 20: the second run is measured from 80, where the first one stopped.
    EXPECT_FLOAT_EQ(Overall().DistanceTravelled, 100.0f);
}

TEST_F(SessionTrackerTest, EndingBeforeAnyRunRecordsNothing) {
    tracker->StopTracking();
    EXPECT_EQ(Overall().PlayTimes, 0);
    EXPECT_TRUE(GameSessionManager::RecentSessions().empty());
}

TEST_F(SessionTrackerTest, TheRunStaysReadableAfterItsEndUntilTheNextStarts) {
    tracker->StartTracking();
    RunTo(99.99f);
    tracker->Revived();
    tracker->SoftHit();
    tracker->SoftHit();
    tracker->HardHit();
    tracker->OnPetTrailTokenCollected();
    tracker->GemsCollected();
    tracker->StopTracking();

    const RunReport report = MakeRunReport(session);
    EXPECT_FLOAT_EQ(report.distance, 99.99f);
    // 99.99 is cut to 99, not rounded to 100.
    EXPECT_EQ(report.score, 99);
    EXPECT_EQ(report.tokens, 1);
    EXPECT_EQ(report.gems, 1);
    EXPECT_EQ(report.softHits, 2);
    EXPECT_EQ(report.hardHits, 1);
    EXPECT_EQ(report.revives, 1);

    tracker->StartTracking();
    const RunReport next = MakeRunReport(session);
    EXPECT_EQ(next.score, 0);
    EXPECT_EQ(next.softHits, 0);
    EXPECT_EQ(next.hardHits, 0);
}

TEST_F(SessionTrackerTest, RecentRunsOfTrackedRunsSurviveARestart) {
    for (float z : {30.0f, 60.0f}) {
        tracker->StartTracking();
        RunTo(z);
        tracker->StopTracking();
    }
    Restart();
    ASSERT_EQ(GameSessionManager::RecentSessions().size(), 2u);
    EXPECT_FLOAT_EQ(GameSessionManager::RecentSessions()[0].DistanceTravelled, 30.0f);
    EXPECT_FLOAT_EQ(GameSessionManager::RecentSessions()[1].DistanceTravelled, 30.0f);  // 30 -> 60
    // Two scores of 30 leave 30: the all-time score is not the sum, unlike the all-time distance.
    EXPECT_EQ(GameSessionManager::OverallGameSession().Score, 30);
}

TEST_F(SessionTrackerTest, EachFrameMeasuresTheRunnerObject) {
    engine::Scene scene("Run");
    engine::GameObject* runner = scene.CreateObject("Runner");
    auto* sceneTracker = scene.CreateObject("Tracker")->AddComponent<GamePlaySessionTracker>();
    sceneTracker->sessionData = &session;
    sceneTracker->character = runner;

    sceneTracker->StartTracking();
    runner->transform()->setPosition({2, 0, 12});
    sceneTracker->Update();
    // Only z counts: the shift to the other side and the rise add nothing, so 12 + 8 = 20.
    runner->transform()->setPosition({-2, 1, 20});
    sceneTracker->Update();
    EXPECT_FLOAT_EQ(Run().DistanceTravelled, 20.0f);

    sceneTracker->character = nullptr;  // the runner is gone: the frame measures nothing
    sceneTracker->Update();
    EXPECT_FLOAT_EQ(Run().DistanceTravelled, 20.0f);
    engine::Engine::ResetWorld();
}
