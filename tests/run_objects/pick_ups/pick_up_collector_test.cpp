/*
 * Checks how the runner gathers pick-ups in reach: one collector flies them in, the other hides
 * them at once. A test places pick-ups, calls Sync so the physics query sees them, then steps a
 * collector by hand with a chosen time. The collector looks up the pick-up's type in its event
 * table, and listeners on the runner count the events raised. Collected pick-ups stay in
 * movingPickables until they arrive, are found deleted or a level loads.
 */
#include <gtest/gtest.h>

#include "platform/render.h"
#include "run_objects/pick_ups/consumable_pick_up_collector.h"
#include "run_objects/pick_ups/power_up_pick_up_collector.h"
#include "run_objects/pick_ups/token_pop.h"
#include "run_objects/run_objects_fixture.h"

namespace {

// The runner starts at the origin, so a pick-up's z is also its distance. The type called other
// gets no event, for the test of unmapped kinds.
class CollectorTest : public RunObjectsTest {
protected:
    void SetUp() override {
        RunObjectsTest::SetUp();
        settings.defaultPickUpRange = 1;
        // The soft range points at reach, so a test can change reach and the next Step uses the
        // new value. The total starts at 1 + 0.5 = 1.5.
        settings.softPickUpRange = FloatReference(&reach);
        settings.powerUpPickUpRange = FloatReference(0.5f);
        settings.pickupsLayer = engine::Physics::LayerBit(kPickUpLayer);
        runner = MakeObject("runner", {0, 0, 0});
        collector = runner->AddComponent<ConsumablePickUpCollector>();
        collector->pickUpCollectorSettings = &settings;
        collector->characterSpeed = &speed;
        collector->pickUpTypeToEventTable.Add(&token, &tokenEvent);
        collector->pickUpTypeToEventTable.Add(&gem, &gemEvent);
        collector->setEnabled(false);  // the tests step it themselves
        tokenListener = runner->AddComponent<GameEventListener>(&tokenEvent, [this] { ++tokens; });
        gemListener = runner->AddComponent<GameEventListener>(&gemEvent, [this] { ++gems; });
    }
    // Zero seconds move nothing, but bring the physics world up to date with colliders placed or
    // switched off since the last query.
    void Sync() { engine::Physics::Step(0.0f); }

    PickUpType token{"token"}, gem{"gem"}, magnet{"magnet"}, other{"other"};
    GameEvent tokenEvent{"OnTokenCollected"}, gemEvent{"OnGemCollected"},
        magnetEvent{"OnPowerUpCollected_Magnet"};
    FloatVariable reach{0.5f};
    FloatVariable speed{10.0f};
    PickUpCollectorSettings settings;
    engine::GameObject* runner = nullptr;
    ConsumablePickUpCollector* collector = nullptr;
    GameEventListener* tokenListener = nullptr;
    GameEventListener* gemListener = nullptr;
    int tokens = 0, gems = 0;
};

// With a reach of 1.5 the token at 1.4 is taken and the one at 1.6 is left. Adding 2 gives 3.5,
// which takes in the second.
TEST_F(CollectorTest, SoftReachDecidesAndTheMagnetWidensIt) {
    auto* near = MakePickUp(&token, {0, 0, 1.4f});
    auto* far = MakePickUp(&token, {0, 0, 1.6f});
    Sync();
    collector->Step(0);
    EXPECT_EQ(tokens, 1);
    // The collider goes off while the token is still in flight, so later queries do not find it
    // again.
    EXPECT_FALSE(near->GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(far->GetComponent<engine::Collider>()->enabled());

    reach.RuntimeValue += 2;
    collector->Step(0);
    EXPECT_EQ(tokens, 2);
    // Steps of zero seconds cover no distance, so both tokens are still on their way.
    EXPECT_EQ(collector->movingPickables.size(), 2u);
}

TEST_F(CollectorTest, EachKindRaisesItsOwnEventOnceAndUnmappedOnesStay) {
    MakePickUp(&token, {0, 0, 0.5f});
    MakePickUp(&gem, {0, 0, 0.7f});
    auto* unmapped = MakePickUp(&other, {0, 0, 0.3f});
    // Has the right layer and a collider but no PickableObject, so the collector must pass over
    // it.
    auto* bare = MakeObject("no pickable", {0, 0, 0.2f});
    bare->layer = kPickUpLayer;
    bare->AddComponent<engine::SphereCollider>()->setRadius(0.01f);
    Sync();
    for (int i = 0; i < 3; ++i) {
        collector->Step(0);
        Sync();
    }
    EXPECT_EQ(tokens, 1);
    EXPECT_EQ(gems, 1);
    EXPECT_TRUE(unmapped->GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(collector->movingPickables.size(), 2u);
}

TEST_F(CollectorTest, CollectedPickUpsFlyInAtTheirSpeedAndHideOnArrival) {
    reach.RuntimeValue = 5;
    collector->pickablesMoveSpeed = 0.01f;
    auto* p = MakePickUp(&token, {0, 0, 5});
    Sync();
    collector->Step(1.0f);  // 0.01 * 10 * 1 s
    EXPECT_NEAR(p->transform()->position().z, 4.9f, 1e-4f);
    EXPECT_TRUE(p->gameObject()->activeSelf());

    // Moved by hand, since flying from 4.9 to 0.25 at 0.1 a step would take some 47 steps.
    p->transform()->setPosition({0, 0, 0.25f});
    collector->Step(1.0f);  // 0.15 left: inside the arrival distance
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_TRUE(collector->movingPickables.empty());
}

// A token that has flown in pops: it swells, rises and fades with the runner for a moment of
// game time, then goes away whole (scale and colour as placed), so the level can show it again.
TEST_F(CollectorTest, AnArrivedTokenPopsWithTheRunnerThenPutsItselfAwayWhole) {
    auto* p = MakePickUp(&token, {0, 0, 0.1f});
    auto* look = p->gameObject()->AddComponent<engine::PrimitiveRenderer>(engine::Shape::Cylinder,
                                                                          engine::Color{1, 0.85f, 0.2f, 1});
    auto* pop = p->gameObject()->AddComponent<TokenPop>();
    Sync();
    collector->Step(0.016f);
    EXPECT_EQ(tokens, 1);
    ASSERT_TRUE(pop->Popping()) << "it arrived at once";
    EXPECT_TRUE(collector->movingPickables.empty());

    const int frames = static_cast<int>(pop->duration * 60);  // the engine's frames are 1/60 s
    // The runner moves after the pop has begun. The token must follow to 0.6, not to 0.7 as it
    // would if it kept its starting lead of 0.1.
    runner->transform()->setPosition({0, 0, 0.6f});
    RunFrames(frames / 2);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    const engine::Vec3 at = p->transform()->position();
    EXPECT_NEAR(at.z, 0.6f, 1e-4f) << "it rides with the runner";
    EXPECT_GT(at.y, 0.2f) << "and rises";
    EXPECT_GT(p->transform()->localScale().x, 1.2f);
    EXPECT_LT(look->color.a, 0.6f);
    EXPECT_GT(look->color.a, 0.0f);

    // With the half already run this makes about one and a half durations, well past the end.
    RunFrames(frames);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_FALSE(pop->Popping());
    EXPECT_FLOAT_EQ(p->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(look->color.a, 1.0f);
    EXPECT_TRUE(logged.empty());
}

TEST_F(CollectorTest, ATokenGoneWithItsLevelMidPopStopsQuietly) {
    auto* p = MakePickUp(&token, {0, 0, 0.1f});
    p->gameObject()->AddComponent<TokenPop>();
    Sync();
    collector->Step(0.016f);
    RunFrames(3);
    engine::Destroy(p->gameObject());
    RunFrames(30);
    EXPECT_TRUE(logged.empty());
}

TEST_F(CollectorTest, APickUpDeletedMidFlightIsReportedOnceThenDropped) {
    auto* p = MakePickUp(&token, {0, 0, 1});
    Sync();
    collector->Step(0);
    engine::Destroy(p->gameObject());
    RunFrames(1);
    collector->Step(0.1f);
    // The first step reports the deleted token and drops it, so the second has nothing left to
    // report.
    collector->Step(0.1f);
    EXPECT_EQ(Count("pick up is still being access even after being deleted"), 1);
    EXPECT_TRUE(collector->movingPickables.empty());
}

TEST_F(CollectorTest, LoadingALevelHidesPickUpsStillInFlight) {
    auto* p = MakePickUp(&token, {0, 0, 1});
    Sync();
    collector->Step(0);
    collector->LoadingLevel();
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_TRUE(collector->movingPickables.empty());
}

TEST_F(CollectorTest, MoreThanTwentyInReachAreCollectedOverSeveralFrames) {
    // The count must exceed kBufferSize, the most one step collects, but not twice that, as the
    // second step has to finish the rest.
    for (int i = 0; i < 25; ++i) MakePickUp(&token, {0, 0, 0.01f * static_cast<float>(i)});
    Sync();
    collector->Step(0);
    EXPECT_EQ(tokens, ConsumablePickUpCollector::kBufferSize);
    Sync();
    collector->Step(0);
    EXPECT_EQ(tokens, 25);
}

TEST_F(CollectorTest, PowerUpPickUpVanishesAtOnceAndRaisesOnce) {
    auto* powerUps = runner->AddComponent<PowerUpPickUpCollector>();
    powerUps->pickUpCollectorSettings = &settings;
    powerUps->pickUpTypeToEventTable.Add(&magnet, &magnetEvent);
    powerUps->setEnabled(false);
    int magnets = 0;
    // The lambda refers to a local counter, so the event must not be raised after the test body
    // ends.
    runner->AddComponent<GameEventListener>(&magnetEvent, [&] { ++magnets; });
    auto* p = MakePickUp(&magnet, {0, 0, 1.4f});  // reach 1 + 0.5
    Sync();
    powerUps->Collect();
    EXPECT_FALSE(p->gameObject()->activeSelf());
    Sync();
    powerUps->Collect();
    EXPECT_EQ(magnets, 1);
}

}  // namespace
