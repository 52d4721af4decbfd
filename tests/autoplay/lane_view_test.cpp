// What the bot sees on each lane: the nearest obstacle and its kind, the pick-ups lying there, and
// nothing of what is behind the runner, beside the lane, or only a trigger on the obstacle layer.
#include "autoplay/lane_view.h"

#include "support/runner_fixture.h"

namespace {
class LaneViewTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        Ground(-10, 100);
    }
    engine::GameObject* PickUp(float x, float z) {
        engine::GameObject* o = Box("Token", x, 0.5f, 0.5f, 1.0f, z, z + 0.5f, layers().pickUp);
        o->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
        return o;
    }
    const RunnerLayers& layers() const { return content->physics.layers; }
    const std::vector<LaneView>& Look(engine::Vec3 runner = {0, 0, 0}) {
        LookAhead(runner, lanes, layers(), settings, views);
        return views;
    }
    std::vector<float> lanes{-2, 0, 2};
    LookAheadSettings settings;
    std::vector<LaneView> views;
};
}  // namespace

TEST_F(LaneViewTest, EachLaneSeesItsNearestObstacleAndItsPickUps) {
    Obstacle(-2, 0, 1.0f, 12, 13);   // low: jump
    Obstacle(-2, 0, 2.5f, 6, 8);     // nearer on the same lane: blocks
    Obstacle(0, 0.7f, 2.6f, 9, 10);  // high: slide
    Obstacle(2, 0, 2.5f, -3, -1);    // behind the runner
    Obstacle(2, 0, 2.5f, 30, 31);    // beyond the look-ahead
    PickUp(0, 3);
    PickUp(0, 5);
    PickUp(2, 4);
    Box("Sensor", 2, 1.8f, 0, 2.5f, 5, 6, layers().obstacle)
        ->GetComponent<engine::BoxCollider>()
        ->setIsTrigger(true);

    const auto& v = Look();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].x, -2);
    ASSERT_TRUE(v[0].obstacle);
    EXPECT_EQ(v[0].obstacle->kind, ObstacleKind::Block);
    EXPECT_FLOAT_EQ(v[0].obstacle->distance, 6);
    EXPECT_FLOAT_EQ(v[0].obstacle->depth, 2);
    EXPECT_EQ(v[0].pickUps, 0);
    ASSERT_TRUE(v[1].obstacle);
    EXPECT_EQ(v[1].obstacle->kind, ObstacleKind::High);
    EXPECT_EQ(v[1].pickUps, 2);
    EXPECT_FALSE(v[2].obstacle) << "behind, too far, or only a trigger";
    EXPECT_EQ(v[2].pickUps, 1);

    // Looking again from further on reuses the lanes' views.
    const LaneView* storage = v.data();
    const auto& later = Look({0, 0, 10.5f});
    EXPECT_EQ(later.data(), storage);
    ASSERT_TRUE(later[0].obstacle);
    EXPECT_EQ(later[0].obstacle->kind, ObstacleKind::Low);
    EXPECT_FALSE(later[1].obstacle);
    EXPECT_EQ(later[1].pickUps, 0);
}

TEST_F(LaneViewTest, ACrowdOfPickUpsHidesNoObstacle) {
    // More pick-ups than one look can hold: the count stops at 64 and the obstacle behind them,
    // highest of all ids, is still seen.
    for (int i = 0; i < 150; ++i) PickUp(0, 1.0f + 0.1f * static_cast<float>(i));
    Obstacle(0, 0, 1.0f, 16, 17);
    const auto& v = Look();
    EXPECT_EQ(v[1].pickUps, 64);
    ASSERT_TRUE(v[1].obstacle);
    EXPECT_EQ(v[1].obstacle->kind, ObstacleKind::Low);
    EXPECT_FLOAT_EQ(v[1].obstacle->distance, 16);
}
