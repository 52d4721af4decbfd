// The runner on a flat track driven by scripted swipes: lanes, jumps over low boxes, slides under
// high boxes, hard and soft hits.
#include "runner/action_slide.h"
#include "support/runner_fixture.h"

namespace {
class RunnerTrackTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        Ground();
    }
    void StartRunning() {
        MakeRunner();
        RunFrames(2);
        parts.controller->StartRun();
        RunFrames(5);
    }
};
}  // namespace

TEST_F(RunnerTrackTest, SwipesPutTheRunnerExactlyOnTheLanes) {
    StartRunning();
    EXPECT_EQ(Position().x, 0.0f);
    SwipeRight();
    RunSeconds(0.5);
    EXPECT_EQ(Position().x, 2.0f);
    SwipeRight();  // from the outermost lane outwards: nothing happens
    RunSeconds(0.5);
    EXPECT_EQ(Position().x, 2.0f);
    SwipeLeft();
    RunSeconds(0.5);
    EXPECT_EQ(Position().x, 0.0f);
    SwipeLeft();
    RunSeconds(0.5);
    EXPECT_EQ(Position().x, -2.0f);
    EXPECT_TRUE(State().OccupiedActions.empty());
    EXPECT_EQ(hardHits, 0);
    EXPECT_EQ(softHits, 0);
    EXPECT_GT(Position().z, 15.0f);
}

TEST_F(RunnerTrackTest, TwoQuickSwipesMoveTwoLanes) {
    MakeRunner({2, 0, 0});
    RunFrames(2);
    parts.controller->StartRun();
    RunFrames(2);
    SwipeLeft();
    SwipeLeft();  // during the first change: waits for it and then moves one more lane
    RunSeconds(1.0);
    EXPECT_EQ(Position().x, -2.0f);
}

TEST_F(RunnerTrackTest, RunsForwardAtTheRunnerSpeedAndStaysOnTheGround) {
    StartRunning();
    const float z0 = Position().z;
    RunSeconds(1.0);
    EXPECT_NEAR(Position().z - z0, 10.0f, 0.25f);
    EXPECT_EQ(Position().y, 0.0f);
    EXPECT_TRUE(State().IsGround);
}

TEST_F(RunnerTrackTest, HeadOnBoxIsOneHardHitAndNamesTheObstacle) {
    LogCapture log;
    Obstacle(0, 0, 1.0f, 12, 13);
    StartRunning();
    RunSeconds(3.0);
    EXPECT_EQ(hardHits, 1);
    EXPECT_LT(Position().z, 12.0f);
    EXPECT_FALSE(State().IsAlive);
    EXPECT_TRUE(log.Contains("Player Crash"));
    EXPECT_TRUE(log.Contains("obstacleType=BarrierCollider"));
    EXPECT_FALSE(log.Contains("Hard hit by physics correction"));
}

TEST_F(RunnerTrackTest, StallsRaiseAHardHitOnEveryStepFromTheThird) {
    // Without the run ending the runner, the body keeps reporting.
    Obstacle(0, 0, 1.0f, 3, 4);
    MakeRunner({0, 0, 0}, /*endOnHardHit=*/false);
    RunFrames(2);
    parts.controller->StartRun();
    int firstHitStep = -1;
    int steps = 0;
    for (int i = 0; i < 120 && firstHitStep < 0; ++i) {
        RunFrames(1);
        ++steps;
        if (hardHits > 0) firstHitStep = steps;
    }
    ASSERT_GT(firstHitStep, 0);
    const int before = hardHits;
    RunSeconds(0.5);  // 25 physics steps
    EXPECT_GE(hardHits - before, 24);
}

TEST_F(RunnerTrackTest, JumpClearsALowBox) {
    Obstacle(0, 0, 1.0f, 14, 15);
    StartRunning();
    // Swipe 3 units before the box.
    while (Position().z < 11.0f) RunFrames(1);
    SwipeUp();
    RunSeconds(2.5);
    EXPECT_EQ(hardHits, 0);
    EXPECT_GT(Position().z, 30.0f);
    EXPECT_EQ(Position().y, 0.0f);
    EXPECT_TRUE(State().OccupiedActions.empty());
}

TEST_F(RunnerTrackTest, SlidePassesUnderAHighBoxThatStopsAStandingRunner) {
    // A high barrier: standing runners (1 unit tall) hit it, sliding ones (0.5) pass below.
    Obstacle(0, 0.7f, 2.6f, 14, 15);
    StartRunning();
    while (Position().z < 10.0f) RunFrames(1);
    SwipeDown();
    RunSeconds(2.0);
    EXPECT_EQ(hardHits, 0);
    EXPECT_GT(Position().z, 25.0f);
    EXPECT_FLOAT_EQ(parts.body->BaseCollider()->radius(), ActionSlide::standRadius);
    EXPECT_FLOAT_EQ(parts.body->BaseCollider()->center().y, ActionSlide::standCentreHeight);
}

TEST_F(RunnerTrackTest, StandingRunnerHitsTheHighBox) {
    Obstacle(0, 0.7f, 2.6f, 14, 15);
    StartRunning();
    RunSeconds(3.0);
    EXPECT_EQ(hardHits, 1);
}

TEST_F(RunnerTrackTest, SideContactIsASoftHitAndTheLaneChangeIsUndone) {
    // A long wall along lane 1: a move right runs into its side.
    Obstacle(2, 0, 2.0f, 0, 200);
    StartRunning();
    SwipeRight();
    RunSeconds(1.0);
    EXPECT_GE(softHits, 1);
    EXPECT_EQ(hardHits, 0);
    EXPECT_EQ(Position().x, 0.0f);
    EXPECT_TRUE(State().IsAlive);
    EXPECT_TRUE(State().OccupiedActions.empty());
}

TEST_F(RunnerTrackTest, UpwardVelocityOutsideTheJumpIsCut) {
    StartRunning();
    parts.body->SetVelocity({0, 5, 10});
    RunFrames(2);
    EXPECT_LE(parts.body->Velocity().y, 0.0f);
    EXPECT_LT(Position().y, 0.1f);
}

TEST_F(RunnerTrackTest, SlideStartedInTheAirPullsDownByTheDistanceToTheGround) {
    MakeRunner({0, 0.6f, 0});
    RunFrames(1);
    parts.controller->StopRun();  // no gravity: the pull alone moves the runner
    parts.body->SetIsGround(false);
    parts.controller->State().IsGround = false;
    auto* slide = static_cast<ActionSlide*>(content->ActionOf(content->slide));
    parts.controller->StartAction(content->slide);
    EXPECT_NEAR(parts.body->Velocity().y, slide->maxDownForce.y * 0.6f / slide->maxDistanceToCheck, 1e-4f);
}

namespace {
class RunnerEdgeTest : public RunnerTest {};
}  // namespace

TEST_F(RunnerEdgeTest, SlideThatRunsOffAnEdgeEndsAndRestoresTheCollider) {
    Ground(-10, 20);
    auto* slide = static_cast<ActionSlide*>(content->ActionOf(content->slide));
    slide->duration = 5;  // long enough that only the edge can end it
    MakeRunner();
    RunFrames(2);
    parts.controller->StartRun();
    while (Position().z < 16.0f) RunFrames(1);
    SwipeDown();
    RunSeconds(0.3);
    EXPECT_TRUE(parts.controller->IsOccupied(content->slide));
    EXPECT_FLOAT_EQ(parts.body->BaseCollider()->radius(), ActionSlide::slideRadius);
    RunSeconds(1.5);  // off the end of the ground, then more than 2 units down
    EXPECT_FALSE(parts.controller->IsOccupied(content->slide));
    EXPECT_FLOAT_EQ(parts.body->BaseCollider()->radius(), ActionSlide::standRadius);
}

TEST_F(RunnerEdgeTest, RunningOffTheEndOfTheTrackIsOneHardHitNotAnEndlessFall) {
    LogCapture log;
    Ground(-10, 20);
    // The run does not end on the hit here, so a second report would show.
    MakeRunner({0, 0, 0}, /*endOnHardHit=*/false);
    RunFrames(2);
    parts.controller->StartRun();
    RunSeconds(2.5);
    EXPECT_EQ(hardHits, 0) << "still above the fall-out depth";
    RunSeconds(3.0);
    EXPECT_EQ(hardHits, 1);
    EXPECT_TRUE(log.Contains("Runner fell off the track"));
    RunSeconds(2.0);
    EXPECT_EQ(hardHits, 1);
}

TEST_F(RunnerTrackTest, AnObstacleSweepingAcrossTheLanesNeverShovesTheRunnerSideways) {
    // A long wall beside the runner's lane sliding in from the right, all the way across the track.
    engine::GameObject* wall = Obstacle(3.0f, 0.0f, 0.8f, 0.0f, 80.0f);
    StartRunning();
    engine::Transform* t = wall->transform();
    float maxShove = 0.0f;
    for (int i = 0; i < 240; ++i) {
        const engine::Vec3 p = t->position();
        t->setPosition({p.x - 0.02f, p.y, p.z});
        RunFrames(1);
        maxShove = std::max(maxShove, std::fabs(Position().x));
    }
    EXPECT_EQ(maxShove, 0.0f) << "the lanes own the runner's x";
}

namespace {
// A beam low enough to catch the top of a standing runner's sphere (1 unit tall) at its lower edge:
// the contact comes at an angle from below, frontal but not square enough to name the obstacle.
class BeamEdgeTest : public RunnerTrackTest, public ::testing::WithParamInterface<float> {};
}  // namespace

TEST_P(BeamEdgeTest, StallAgainstTheLowerEdgeNamesTheBeam) {
    LogCapture log;
    const float bottom = GetParam();
    Obstacle(0, bottom, bottom + 1.1f, 14, 14.5f);
    // A wall alongside, almost touching: not what stopped the runner.
    Obstacle(1.42f, 0, 2, 10, 20)->setName("Wall");
    StartRunning();
    RunSeconds(3.0);
    EXPECT_EQ(hardHits, 1);
    EXPECT_LT(Position().z, 14.0f);
    EXPECT_EQ(log.Count("Player Crash"), 1);
    EXPECT_TRUE(log.Contains("obstacleType=BarrierCollider"));
    EXPECT_FALSE(log.Contains("unknown type"));
    EXPECT_FALSE(log.Contains("Hard hit by physics correction"));
}

INSTANTIATE_TEST_SUITE_P(BeamBottoms, BeamEdgeTest, ::testing::Values(0.75f, 0.8f));
