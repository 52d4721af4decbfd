// Lane change planning and the lane change on the track: where a change starts and ends, how much
// of it is left, and the positions that used to round both ends onto one lane.
#include <cmath>

#include "runner/action_move_lane.h"
#include "runner/lane_math.h"
#include "support/runner_fixture.h"

namespace {
CharacterSettings ThreeLanes() {
    CharacterSettings s;
    s.laneWidth = 2;
    s.lanes.Set(-1, -2);
    s.lanes.Set(0, 0);
    s.lanes.Set(1, 2);
    return s;
}
ActionMoveLane Move(int dir) {
    ActionMoveLane m;
    m.laneOffset = dir;
    m.duration = 0.3f;
    m.epsilon = 0.1f;
    return m;
}
}  // namespace

TEST(LaneChangePlan, OriginTargetAndElapsed) {
    const CharacterSettings s = ThreeLanes();
    struct Case {
        float x;
        int dir;
        bool valid;
        int origin, target;
        float elapsed;
    };
    const Case cases[] = {
        {0.0f, 1, true, 0, 1, 0.0f},     // centre to the right
        {0.0f, -1, true, 0, -1, 0.0f},   // centre to the left
        {2.0f, 1, false, 0, 0, 0.0f},    // outermost lane outwards: nothing
        {-2.0f, -1, false, 0, 0, 0.0f},  // the same on the left
        {0.6f, -1, true, 1, 0, 0.21f},   // reversal 30 % of the way to lane 1: 0.7 of the duration done
        {0.2f, -1, true, 1, 0, 0.27f},   // both roundings land on lane 0 (a half): origin from behind
        {-0.2f, 1, true, -1, 0, 0.27f},  // the mirror case
    };
    for (const Case& c : cases) {
        const LaneChangePlan p = PlanLaneChange(Move(c.dir), s, c.x);
        EXPECT_EQ(p.valid, c.valid) << "x " << c.x << " dir " << c.dir;
        if (!c.valid) continue;
        EXPECT_EQ(p.originLane, c.origin) << "x " << c.x;
        EXPECT_EQ(p.targetLane, c.target) << "x " << c.x;
        EXPECT_NEAR(p.elapsed, c.elapsed, 1e-5f) << "x " << c.x;
        EXPECT_TRUE(std::isfinite(p.elapsed));
    }
}

TEST(LaneChangePlan, DefaultEpsilonDoesNothingFromTheCentre) {
    // Why the content authors an epsilon: with the smallest float the centre rounds to itself.
    ActionMoveLane m;
    m.laneOffset = 1;
    const LaneChangePlan p = PlanLaneChange(m, ThreeLanes(), 0.0f);
    EXPECT_EQ(p.targetLane, 0);
}

TEST(LaneMath, RoundsHalvesToEvenAndFallsBackToTheNearestLane) {
    EXPECT_EQ(RoundToLane(0.5f), 0);
    EXPECT_EQ(RoundToLane(1.5f), 2);
    EXPECT_EQ(RoundToLane(-0.5f), 0);
    const CharacterSettings s = ThreeLanes();
    LogCapture log;
    EXPECT_EQ(*NearestLaneX(s, 1.1f, nullptr), 2.0f);
    EXPECT_EQ(*NearestLaneX(s, 7.0f, nullptr), 2.0f);  // lane 4 does not exist
    EXPECT_EQ(*NearestLaneX(s, -9.0f, nullptr), -2.0f);
    EXPECT_EQ(log.Count("off the lanes"), 2);
    EXPECT_FALSE(NearestLaneX(CharacterSettings{}, 1.0f, nullptr).has_value());
}

namespace {
class LaneChangeTrackTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        Ground();
    }
};
}  // namespace

TEST_F(LaneChangeTrackTest, ChangeFromAHalfPositionEndsOnTheLaneAndLaterSwipesStillWork) {
    MakeRunner({0.2f, 0, 0});
    RunFrames(2);
    parts.controller->StartRun();
    SwipeLeft();
    RunSeconds(0.4);
    EXPECT_EQ(Position().x, 0.0f);
    EXPECT_TRUE(State().OccupiedActions.empty());
    SwipeLeft();
    RunSeconds(0.4);
    EXPECT_EQ(Position().x, -2.0f);
}

TEST_F(LaneChangeTrackTest, ReversalFromPartWayIsBackOnTheLaneSoon) {
    MakeRunner({0.6f, 0, 0});
    RunFrames(2);
    parts.controller->StartAction(content->moveLeft);
    RunFrames(7);  // 0.09 s of change left; a whole change would take 0.3 s
    EXPECT_EQ(Position().x, 0.0f);
    EXPECT_FALSE(parts.controller->IsOccupied(content->moveLeft));
}

TEST_F(LaneChangeTrackTest, ResetPositionsPutsTheRunnerOnTheNearestAuthoredLane) {
    MakeRunner({0, 0, 0});
    RunFrames(3);
    parts.controller->EndRun();
    struct Case {
        float x, expected;
    } cases[] = {{0.9f, 0.0f}, {1.1f, 2.0f}, {5.0f, 2.0f}, {-7.5f, -2.0f}};
    for (const Case& c : cases) {
        runner->transform()->setPosition({c.x, 0.4f, 30});
        parts.controller->Model()->transform()->setLocalPosition({0, 0.3f, 0});
        parts.controller->ResetPositions();
        EXPECT_EQ(Position().x, c.expected) << "from " << c.x;
        EXPECT_EQ(Position().y, parts.body->BasePosition().y);
        EXPECT_EQ(Position().z, 30.0f);
        EXPECT_EQ(parts.controller->Model()->transform()->localPosition(), engine::Vec3(0.0f));
        EXPECT_TRUE(State().IsAlive);
    }
}
