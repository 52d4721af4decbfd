/*
 * Follows the flying power-up through climb, cruise, token spawning and landing. Climb and cruise
 * are stepped by hand with StepFlight, while spawning and the descent need RunFrames, which
 * advances the engine. The flight moves the runner itself, and its start and end switch gravity
 * and the controller's IsFlying state.
 */
#include <gtest/gtest.h>

#include "platform/random.h"
#include "platform/time.h"
#include "run_objects/power_ups/flying_power_power_up.h"
#include "run_objects/power_ups/shield_power_power_up.h"
#include "run_objects/run_objects_fixture.h"
#include "runner/infinite_runner_character_controller.h"

namespace {

class FlyingTest : public RunObjectsTest {
protected:
    void SetUp() override {
        RunObjectsTest::SetUp();
        // A fixed seed makes the random row lengths and lanes repeat from run to run.
        engine::Random::InitState(7);
        runner = MakeObject("runner", {0, 0, 0});
        controller = runner->AddComponent<InfiniteRunnerCharacterController>();
        controller->setEnabled(false);
        body = runner->AddComponent<engine::Rigidbody>();
        body->setIsKinematic(true);
        auto* holder = runner->CreateChild("flying");
        flying = holder->AddComponent<FlyingPowerPowerUp>();
        flying->basePowerUpDuration = 4;
        flying->characterSpeed = &speed;
        flying->_usagePercent = &usage;
        flying->flyingClearArea = &clearArea;
        flying->flyingLandingEvent = &landed;
        // The template is inactive and far below the track, so it cannot be taken for a spawned
        // token.
        tokenTemplate = MakeObject("sky token", {0, -100, 0});
        tokenTemplate->SetActive(false);
        flying->tokenTemplate = tokenTemplate;
        flying->Setup();
    }
    float Height() const { return runner->transform()->position().y; }

    FloatVariable speed{10.0f};
    FloatVariable usage{0.0f};
    GameEvent clearArea{"FlyingClearArea"}, landed{"FlyingLanding"};
    engine::GameObject* runner = nullptr;
    engine::GameObject* tokenTemplate = nullptr;
    InfiniteRunnerCharacterController* controller = nullptr;
    engine::Rigidbody* body = nullptr;
    FlyingPowerPowerUp* flying = nullptr;
};

TEST_F(FlyingTest, ClimbsCruisesSpawnsTokensAndLands) {
    flying->Activate();
    EXPECT_TRUE(controller->State().IsFlying);
    EXPECT_FALSE(body->useGravity());

    int steps = 0;
    // The cap of 40 ends the loop if the climb never finishes. A climb of 5 units at 10 units/s in
    // steps of 0.02 s needs 25, give or take one for rounding.
    for (; flying->flyUp && steps < 40; ++steps) flying->StepFlight(0.02f);
    EXPECT_NEAR(steps, 25, 1);  // 0.5 s at 10 units/s
    EXPECT_EQ(Height(), 5.0f);
    EXPECT_NEAR(runner->transform()->position().z, 0.2f * static_cast<float>(steps),
                1e-3f);  // at the runner speed
    const float z = runner->transform()->position().z;
    // Moving 3 units in 0.1 s means 30 units/s, three times the speed held during the climb.
    flying->StepFlight(0.1f);
    EXPECT_NEAR(runner->transform()->position().z, z + 3.0f, 1e-3f);  // cruising speed

    RunFrames(50);  // under the 1 s delay: nothing spawned yet
    EXPECT_TRUE(flying->allTokens.empty());
    // Together with the 50 frames before, this makes 110 frames or about 1.8 s, past the delay.
    RunFrames(60);
    EXPECT_FALSE(flying->allTokens.empty());

    int clears = 0, landings = 0;
    runner->AddComponent<GameEventListener>(&clearArea, [&] { ++clears; });
    runner->AddComponent<GameEventListener>(&landed, [&] { ++landings; });
    flying->DeActivate();
    EXPECT_EQ(clears, 1);
    // Falling 5 units takes 1 s, and 120 frames give it 2 s.
    RunFrames(120);  // the physics steps bring it down at 5 units/s
    EXPECT_FLOAT_EQ(Height(), 0.0f);
    EXPECT_EQ(landings, 1);
    EXPECT_FALSE(controller->State().IsFlying);
    EXPECT_TRUE(body->useGravity());
    EXPECT_TRUE(flying->allTokens.empty());
}

TEST_F(FlyingTest, TokenRowsAreSpacedAndAlternateFromTheMiddleLane) {
    // Equal bounds fix a row at three tokens, so indices 0 to 2 are the first row and 3 opens the
    // second.
    flying->flyingSettings.randomAmountPerSpawnCycle = {3, 3};
    // Long enough that the power-up cannot run out during the 4 s of frames below.
    flying->basePowerUpDuration = 100;
    flying->Activate();
    RunFrames(60 * 4);
    ASSERT_GE(flying->allTokens.size(), 6u);
    auto pos = [&](size_t i) { return flying->allTokens[i]->transform()->position(); };
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(pos(i).x, 0.0f);
    EXPECT_GE(pos(1).z - pos(0).z, 5.0f - 1e-3f);
    EXPECT_LT(pos(1).z - pos(0).z, 5.0f + 0.6f);  // one frame at 30 units/s
    // The second row may go to either side lane, so the sign is left open.
    EXPECT_FLOAT_EQ(std::abs(pos(3).x), 2.0f);
    EXPECT_FLOAT_EQ(pos(0).y, 5.0f);
}

TEST_F(FlyingTest, DestroyedInFlightLeavesNoTasksBehind) {
    flying->Activate();
    RunFrames(5);
    engine::Destroy(runner);
    RunFrames(3);
    // The power-up must reset the shared usage value even when its runner is destroyed and
    // DeActivate is not called by the test.
    EXPECT_FLOAT_EQ(usage.RuntimeValue, 0.0f);
}

}  // namespace
