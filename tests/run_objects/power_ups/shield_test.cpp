/*
 * Checks a shield against physics boxes: finding ground ahead, clearing the area on a hard hit,
 * and dropping the avoidance flag at the end. The flag and the event belong to the fixture, so
 * tests can read the outcome even after the shield is gone. Boxes are placed first, then Sync
 * runs, then the shield is called.
 */
#include <gtest/gtest.h>

#include "run_objects/power_ups/area_clearing.h"
#include "run_objects/power_ups/shield_power_power_up.h"
#include "run_objects/run_objects_fixture.h"

namespace {

class ShieldTest : public RunObjectsTest {
protected:
    void SetUp() override {
        RunObjectsTest::SetUp();
        runner = MakeObject("runner", {0, 0.5f, 0});
        shield = runner->AddComponent<ShieldPowerPowerUp>();
        shield->setEnabled(false);
        shield->_avoidCollision = &avoid;
        shield->characterTransform = runner;
        shield->groundLayerMask = engine::Physics::LayerBit(kGroundLayer);
        shield->obstacleLayerMask = engine::Physics::LayerBit(kObstacleLayer);
        shield->pickupLayerMask = engine::Physics::LayerBit(kPickUpLayer);
        shield->shieldUsed = &used;
        shield->Setup();
    }
    // A step of zero time lets physics take in newly placed boxes without simulated time passing.
    void Sync() { engine::Physics::Step(0.0f); }

    BoolVariable avoid{false};
    GameEvent used{"ShieldUsed"};
    engine::GameObject* runner = nullptr;
    ShieldPowerPowerUp* shield = nullptr;
};

// The box top is at -0.5 + 0.5 = 0, so landing lowers y from 0.5 to 0. The runner stops one unit
// past the near edge at z 19.
TEST_F(ShieldTest, MovesTheRunnerToTheFirstGroundAhead) {
    MakeBox("ground", {0, -0.5f, 22}, {6, 1, 6}, kGroundLayer);  // from z 19 to 25
    Sync();
    EXPECT_TRUE(shield->MoveForwardToSafeGround());
    EXPECT_FLOAT_EQ(runner->transform()->position().z, 20.0f);
    EXPECT_FLOAT_EQ(runner->transform()->position().y, 0.0f);
}

TEST_F(ShieldTest, NoGroundWithinReachLeavesTheRunnerWhereItIs) {
    MakeBox("far ground", {0, -0.5f, 80}, {6, 1, 6}, kGroundLayer);
    Sync();
    EXPECT_FALSE(shield->MoveForwardToSafeGround());
    EXPECT_EQ(runner->transform()->position(), engine::Vec3(0, 0.5f, 0));
}

TEST_F(ShieldTest, HardHitClearsTheAreaKeepsTheLifeAndEndsShortlyAfter) {
    int usedCount = 0;
    runner->AddComponent<GameEventListener>(&used, [&] { ++usedCount; });
    auto* segment = MakeObject("segment", {0, 0, 0});
    segment->tag = kSegmentTag;
    MakeBox("ground", {0, -0.5f, 15}, {6, 1, 30}, kGroundLayer, segment->transform());
    // Clearing must switch off this whole obstacle, the segment's direct child, not just the
    // collider two levels below it, and must spare the segment that carries the ground.
    auto* obstacleRoot = MakeObject("barrier", {0, 0, 5});
    obstacleRoot->transform()->SetParent(segment->transform());
    auto* mesh = MakeObject("mesh", {0, 0, 5});
    mesh->transform()->SetParent(obstacleRoot->transform());
    auto* part = MakeBox("part", {0, 0.5f, 5}, {1, 1, 1}, kObstacleLayer, mesh->transform());
    (void)part;
    auto* token = MakePickUp(nullptr, {0, 1, 10});
    auto* farObstacle = MakeBox("far", {0, 0.5f, 50}, {1, 1, 1}, kObstacleLayer);
    Sync();

    shield->Activate();
    EXPECT_TRUE(avoid.RuntimeValue());
    shield->OnCharacterHardHitEvent();
    EXPECT_EQ(usedCount, 1);
    EXPECT_TRUE(avoid.RuntimeValue());  // the lives rule still sees the shield for this hit
    EXPECT_FALSE(obstacleRoot->activeSelf());
    EXPECT_TRUE(segment->activeSelf());
    EXPECT_FALSE(token->gameObject()->activeSelf());
    EXPECT_TRUE(farObstacle->activeSelf());

    // The shield outlasts the hit by at least three frames and has ended by the ninth.
    RunFrames(3);
    EXPECT_TRUE(shield->IsActive);
    RunFrames(6);
    EXPECT_FALSE(shield->IsActive);
    EXPECT_FALSE(avoid.RuntimeValue());
}

TEST_F(ShieldTest, HardHitWithoutTheShieldDoesNothing) {
    auto* obstacle = MakeBox("barrier", {0, 0.5f, 5}, {1, 1, 1}, kObstacleLayer);
    Sync();
    shield->OnCharacterHardHitEvent();
    EXPECT_TRUE(obstacle->activeSelf());
}

// The flag outlives the component, so it would stay true unless the shield resets it while being
// destroyed.
TEST_F(ShieldTest, DestroyedWhileActiveSwitchesAvoidanceOff) {
    shield->Activate();
    engine::Destroy(runner);
    RunFrames(1);
    EXPECT_FALSE(avoid.RuntimeValue());
}

}  // namespace
