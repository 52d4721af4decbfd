/*
 * Checks the timing shared by the power-ups, using the token magnet as the example, and the effect
 * of the token doubler. Activate raises shared variables and starts the sound and particle effect,
 * Step moves the timer, and the end of the run puts the variables back. Restarting, pausing,
 * freezing game time and destroying the runner must all keep that balance.
 */
#include <gtest/gtest.h>

#include "platform/time.h"
#include "run_objects/power_ups/double_pet_trails_power_up.h"
#include "run_objects/power_ups/pet_token_magnet_power_up.h"
#include "run_objects/run_objects_fixture.h"

namespace {

// The run lasts 10 + 2 = 12 s. The variables belong to the fixture, so they can still be read
// after the runner is destroyed.
class PowerUpTest : public RunObjectsTest {
protected:
    void SetUp() override {
        RunObjectsTest::SetUp();
        runner = MakeObject("runner", {0, 0, 0});
        magnet = runner->AddComponent<PetTokenMagnetPowerUp>();
        magnet->basePowerUpDuration = 10;
        magnet->bonusPowerupDuation = &bonus;
        magnet->_usagePercent = &usage;
        magnet->_pickUpRange = &range;
        magnet->soundPlayer = {"magnet_loop", 1, true};
        magnet->setEnabled(false);  // stepped by hand
        effect = MakeObject("effect template", {0, 0, 0});
        effect->SetActive(false);
        magnet->activeParticlePrefab = effect;
        magnet->Setup();
    }
    // Steps by hand until the time is covered. The small margin stops rounding in the sum from
    // adding a step too many.
    void Advance(float seconds, float step = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) magnet->Step(step);
    }

    FloatVariable bonus{2.0f};
    FloatVariable usage{0.0f};
    FloatVariable range{0.5f};
    engine::GameObject* runner = nullptr;
    engine::GameObject* effect = nullptr;
    PetTokenMagnetPowerUp* magnet = nullptr;
};

// Seventy percent of 12 s is 8.4 s, so the flash is off at 8.35 and on at 8.45. The power-up still
// runs at 11.95 s and has ended at 12.05 s.
TEST_F(PowerUpTest, RunsForBasePlusBonusAndFlashesFromSeventyPercent) {
    magnet->Activate();
    EXPECT_FLOAT_EQ(usage.RuntimeValue, 1.0f);  // the display must not read 0 in this frame
    EXPECT_FLOAT_EQ(range.RuntimeValue, 2.5f);
    Advance(8.35f);
    EXPECT_FALSE(magnet->visualEnding);
    Advance(0.1f);
    EXPECT_TRUE(magnet->visualEnding);
    EXPECT_NEAR(usage.RuntimeValue, 1 - 8.45f / 12, 1e-3f);
    Advance(3.5f);
    EXPECT_TRUE(magnet->IsActive);
    Advance(0.1f);
    EXPECT_FALSE(magnet->IsActive);
    EXPECT_FLOAT_EQ(usage.RuntimeValue, 0.0f);
    EXPECT_FLOAT_EQ(range.RuntimeValue, 0.5f);
    EXPECT_TRUE(sound.playing.empty());
}

TEST_F(PowerUpTest, PickedUpAgainRestartsWithoutDoublingReachOrLeavingASoundLooping) {
    magnet->Activate();
    Advance(9);
    ASSERT_TRUE(magnet->visualEnding);
    magnet->Activate();
    // The magnet adds 2 to the range. Adding it again without first taking it back would give 4.5.
    EXPECT_FLOAT_EQ(range.RuntimeValue, 2.5f);
    EXPECT_FLOAT_EQ(magnet->_timer, 0.0f);
    EXPECT_FALSE(magnet->visualEnding);  // the next ending flashes again
    EXPECT_EQ(sound.playing.size(), 1u);
    ASSERT_TRUE(magnet->currentActiveParticle);
    EXPECT_TRUE(magnet->currentActiveParticle->activeSelf());
    // Counted from the restart, 11.9 s is still inside the 12 s run and 12.1 s is past it.
    Advance(11.9f);
    EXPECT_TRUE(magnet->IsActive);
    Advance(0.2f);
    EXPECT_FALSE(magnet->IsActive);
    EXPECT_TRUE(sound.playing.empty());
}

TEST_F(PowerUpTest, PausedTimerDoesNotAdvance) {
    magnet->Activate();
    Advance(1);
    magnet->Pause();
    // Longer than the whole run, so a timer that ignored the pause would end here. After Resume, 1
    // + 11.1 = 12.1 s ends it.
    Advance(20);
    EXPECT_TRUE(magnet->IsActive);
    magnet->Resume();
    Advance(11.1f);
    EXPECT_FALSE(magnet->IsActive);
}

TEST_F(PowerUpTest, GameTimeScaleZeroFreezesTheTimer) {
    // Enabled here so that engine frames drive the timer and the time scale applies. The 15 s at
    // scale 0 must count for nothing, and the 13 s after it exceed the run.
    magnet->setEnabled(true);
    magnet->Activate();
    engine::Time::setTimeScale(0);
    RunFrames(60 * 15);
    EXPECT_TRUE(magnet->IsActive);
    engine::Time::setTimeScale(1);
    RunFrames(60 * 13);
    EXPECT_FALSE(magnet->IsActive);
}

TEST_F(PowerUpTest, DestroyedMidRunOnlyRestoresSharedStateAndStopsTheSound) {
    magnet->Activate();
    ASSERT_EQ(sound.playing.size(), 1u);
    engine::Destroy(runner);
    RunFrames(1);
    EXPECT_FLOAT_EQ(range.RuntimeValue, 0.5f);
    EXPECT_FLOAT_EQ(usage.RuntimeValue, 0.0f);
    EXPECT_TRUE(sound.playing.empty());
}

TEST_F(PowerUpTest, SecondActivationReusesTheEffect) {
    magnet->Activate();
    engine::GameObject* first = magnet->currentActiveParticle.get();
    magnet->DeActivate();
    EXPECT_FALSE(first->activeSelf());
    magnet->Activate();
    // The particle object is kept and switched back on, not created anew for another run.
    EXPECT_EQ(magnet->currentActiveParticle.get(), first);
    EXPECT_TRUE(first->activeSelf());
}

// Counts how often a power-up asks this pick-up to look at its outside conditions again.
class CountingPickable : public PickableObject {
public:
    void CheckExternalConditions() override { ++checks; }
    int checks = 0;
};

TEST_F(PowerUpTest, DoubleTokenPublishesItsSwitchAndUpdatesNearbyPickUps) {
    BoolVariable doubled{false};
    auto* doubler = runner->AddComponent<DoublePetTrailsPowerUp>();
    doubler->setEnabled(false);
    doubler->basePowerUpDuration = 1;
    doubler->DoublePickUpsActive = &doubled;
    auto* obj = MakeObject("token", {0, 0, 10});
    obj->AddComponent<engine::SphereCollider>();
    auto* pickable = obj->AddComponent<CountingPickable>();
    engine::Physics::Step(0);
    doubler->Activate();
    EXPECT_TRUE(doubled.RuntimeValue());
    doubler->Step(0.1f);
    EXPECT_EQ(pickable->checks, 1);
    // Brings the total to 1.1 s, past the duration of 1 s. The count stays at 1, so neither this
    // ending step nor the one after it checks the pick-up.
    doubler->Step(1.0f);
    EXPECT_FALSE(doubled.RuntimeValue());
    doubler->Step(0.1f);
    EXPECT_EQ(pickable->checks, 1);
}

}  // namespace
