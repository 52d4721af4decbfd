#include <gtest/gtest.h>

#include "run_objects/pick_ups/consumable_pick_up_collector.h"
#include "run_objects/pick_ups/power_up_pick_up_collector.h"
#include "run_objects/run_objects_fixture.h"

namespace {

class CollectorTest : public RunObjectsTest {
protected:
    void SetUp() override {
        RunObjectsTest::SetUp();
        settings.defaultPickUpRange = 1;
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

TEST_F(CollectorTest, SoftReachDecidesAndTheMagnetWidensIt) {
    auto* near = MakePickUp(&token, {0, 0, 1.4f});
    auto* far = MakePickUp(&token, {0, 0, 1.6f});
    Sync();
    collector->Step(0);
    EXPECT_EQ(tokens, 1);
    EXPECT_FALSE(near->GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(far->GetComponent<engine::Collider>()->enabled());

    reach.RuntimeValue += 2;
    collector->Step(0);
    EXPECT_EQ(tokens, 2);
    EXPECT_EQ(collector->movingPickables.size(), 2u);
}

TEST_F(CollectorTest, EachKindRaisesItsOwnEventOnceAndUnmappedOnesStay) {
    MakePickUp(&token, {0, 0, 0.5f});
    MakePickUp(&gem, {0, 0, 0.7f});
    auto* unmapped = MakePickUp(&other, {0, 0, 0.3f});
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

    p->transform()->setPosition({0, 0, 0.25f});
    collector->Step(1.0f);  // 0.15 left: inside the arrival distance
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_TRUE(collector->movingPickables.empty());
}

TEST_F(CollectorTest, APickUpDeletedMidFlightIsReportedOnceThenDropped) {
    auto* p = MakePickUp(&token, {0, 0, 1});
    Sync();
    collector->Step(0);
    engine::Destroy(p->gameObject());
    RunFrames(1);
    collector->Step(0.1f);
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
