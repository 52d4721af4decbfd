/*
 * Checks that a runner's sensor wakes the interactables within its range, one activation per
 * piece, and that an enabler shows its hidden object with a sound. The fixture builds the runner
 * and its sensor at the origin. Tests place pieces at chosen distances, run frames so that the
 * sensor can look around, then read the activation counters or the recorded sound.
 */
#include <gtest/gtest.h>

#include "run_objects/obstacles/interactable_activator.h"
#include "run_objects/obstacles/interactable_enabler.h"
#include "run_objects/obstacles/interactable_layer.h"
#include "run_objects/obstacles/obstacle_fixture.h"

namespace {

class CountingInteractable : public InteractableBase {
public:
    int activations = 0;

protected:
    void InternalActivation() override { ++activations; }
};

class ActivatorTest : public ObstacleTest {
protected:
    void SetUp() override {
        ObstacleTest::SetUp();
        runner = MakeObject("runner", {0, 0, 0});
        runner->layer = 10;
        runner->AddComponent<engine::SphereCollider>()->setRadius(0.5f);
        activator = runner->AddComponent<Player_InteractableActivator>();
    }
    CountingInteractable* MakeInteractable(engine::Vec3 at) {
        auto* obj = MakeObject("piece", at);
        obj->layer = kInteractableLayer;
        auto* c = obj->AddComponent<engine::SphereCollider>();
        c->setIsTrigger(true);
        c->setRadius(0.5f);
        return obj->AddComponent<CountingInteractable>();
    }
    engine::GameObject* runner = nullptr;
    Player_InteractableActivator* activator = nullptr;
};

TEST_F(ActivatorTest, AnInteractableInReachActivatesOnceOverManyFrames) {
    auto* near = MakeInteractable({0, 0, 15});
    auto* far = MakeInteractable({0, 0, 40});
    RunFrames(30);
    EXPECT_EQ(near->activations, 1);
    EXPECT_EQ(far->activations, 0);
    // At 25 the far piece is 15 ahead, the distance at which the near one woke, and the near one
    // now lies 10 behind.
    runner->transform()->setPosition({0, 0, 25});
    RunFrames(30);
    EXPECT_EQ(far->activations, 1);
    EXPECT_EQ(near->activations, 1);
}

TEST_F(ActivatorTest, BusyStretchesOfOtherCollidersDoNotHideInteractables) {
    // More solid pieces within reach than the sensor's buffer holds, created first (lower ids).
    for (int i = 0; i < 40; ++i)
        MakeBox("crate", {static_cast<float>(i % 3 - 1), 0, 1.0f + i * 0.4f}, {0.5f, 0.5f, 0.5f},
                kObstacleLayer);
    for (int i = 0; i < 20; ++i) MakeBox("ground", {0, -1, i * 1.0f}, {3, 0.2f, 1}, kGroundLayer);
    // The crates run from z 1 to 16.6 (1 + 39 * 0.4), so the piece at 18 lies behind them, and a
    // single frame has to be enough to find it.
    auto* piece = MakeInteractable({0, 0, 18});
    RunFrames(1);
    EXPECT_EQ(piece->activations, 1);
}

TEST_F(ActivatorTest, EnablerRevealsItsObjectWithItsSound) {
    engine::GameObject* hidden = nullptr;
    {
        // The batch holds back the start-up callbacks until its closing brace, so the enabler
        // already has its object and clip when it starts.
        engine::LifecycleBatch batch;
        hidden = MakeObject("pillar", {0, 0, 12});
        auto* piece = MakeObject("piece", {0, 0, 12});
        piece->layer = kInteractableLayer;
        piece->AddComponent<engine::SphereCollider>()->setIsTrigger(true);
        auto* e = piece->AddComponent<Interactable_Enabler>();
        e->Object = hidden;
        e->normalSoundEffect.clip = "surprise";
        runner->transform()->setPosition({0, 0, -30});
    }
    RunFrames(2);
    EXPECT_FALSE(hidden->activeSelf());
    // From -30 the piece at 12 was 42 away and out of reach; from -5 it is 17 away.
    runner->transform()->setPosition({0, 0, -5});
    RunFrames(1);
    EXPECT_TRUE(hidden->activeSelf());
    ASSERT_EQ(sound.playing.size(), 1u);
    EXPECT_EQ(sound.playing.begin()->second, "surprise");
}

}  // namespace
