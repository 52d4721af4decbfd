// The carrier template: it settles on ground ahead (within reach), clears obstacles and the
// pick-ups among them, floats from side to side, and calls its action when touched. And the
// pet-trail token's doubled look.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "levels/passage/passage_records.h"
#include "pets/pet_run_fixture.h"
#include "pets/pet_run_templates.h"
#include "pets/pet_trail_pickable_object.h"
#include "platform/time.h"
#include "run_objects/power_ups/area_clearing.h"
#include "support/drawn_backend.h"

namespace {
constexpr int kGround = 8, kObstacle = 9, kPickUp = 11;

class CarrierTest : public PetRunTest {
protected:
    engine::GameObject* Box(const std::string& name, int layer, engine::Vec3 at, engine::Vec3 size,
                            engine::Transform* parent = nullptr) {
        auto* o = engine::CreateObject(name);
        if (parent) o->transform()->SetParent(parent, false);
        o->transform()->setPosition(at);
        o->layer = layer;
        o->AddComponent<engine::BoxCollider>()->setSize(size);
        return o;
    }
    PetCollectionCarrierManager* Template(engine::Vec3 at) {
        auto* root = engine::CreateObject("PetCarrier");
        root->transform()->setPosition(at);
        auto* c = root->AddComponent<PetCollectionCarrierManager>();
        c->groundLayerMask = engine::Physics::LayerBit(kGround);
        c->obstacleLayerMask = engine::Physics::LayerBit(kObstacle);
        c->pickupLayerMask = engine::Physics::LayerBit(kPickUp);
        return c;
    }
    static void Sync() { engine::Physics::Step(0.0f); }
    // From here on, frames count as drawn (the coins' turn is put on before each is drawn).
    void DrawFrames() {
        eng.reset();
        backend = std::make_unique<DrawnHeadlessBackend>();
        eng = std::make_unique<engine::Engine>(*backend);
        engine::SetSoundOutput(&sound);
    }
};

TEST_F(CarrierTest, TheTemplateSettlesOnTheFirstGroundAheadAndStaysPutWithNoneInReach) {
    Box("Ground", kGround, {0, -0.5f, 120}, {6, 1, 40});  // ground from z 100 to 140
    Sync();
    auto* onGround = Template({0, 0, 110});
    EXPECT_TRUE(onGround->MoveToSafeGround());
    EXPECT_FLOAT_EQ(onGround->transform()->position().z, 110);
    auto* gapBefore = Template({0, 0, 95});
    EXPECT_TRUE(gapBefore->MoveToSafeGround());
    EXPECT_FLOAT_EQ(gapBefore->transform()->position().z, 100);
    auto* farBehind = Template({0, 0, 20});  // the ground is 80 units ahead: out of reach
    EXPECT_FALSE(farBehind->MoveToSafeGround());
    EXPECT_FLOAT_EQ(farBehind->transform()->position().z, 20);
}

TEST_F(CarrierTest, ASweepWithoutObstaclesLeavesPickUpsAndWithOneClearsBoth) {
    auto* segment = engine::CreateObject("Segment");
    segment->tag = kSegmentTag;
    auto* token = Box("Token", kPickUp, {2, 0.5f, 10}, {0.8f, 0.8f, 0.8f}, segment->transform());
    auto* carrier = Template({0, 0, 0});
    Sync();
    carrier->Sweep();
    EXPECT_TRUE(token->activeSelf());

    auto* setPiece = engine::CreateObject("SetPiece");
    setPiece->transform()->SetParent(segment->transform(), false);
    auto* wall = Box("Wall", kObstacle, {-2, 1, 12}, {2, 2, 1}, setPiece->transform());
    auto* farToken = Box("FarToken", kPickUp, {0, 0.5f, 45}, {0.8f, 0.8f, 0.8f}, segment->transform());
    Sync();
    carrier->Sweep();
    EXPECT_FALSE(setPiece->activeSelf());  // the obstacle's root on its segment, not the segment
    EXPECT_TRUE(wall->activeSelf());
    EXPECT_TRUE(segment->activeSelf());
    EXPECT_FALSE(token->activeSelf());
    EXPECT_TRUE(farToken->activeSelf());  // beyond the stretch
}

TEST_F(CarrierTest, TheCarrierFloatsFromSideToSideAndItsTouchCallsTheActionOnce) {
    auto* carrier = Template({0, 0, 0});
    auto* start = carrier->gameObject()->CreateChild("StartPos");
    start->transform()->setLocalPosition({-2, 0.5f, 0});
    auto* end = carrier->gameObject()->CreateChild("EndPos");
    end->transform()->setLocalPosition({2, 0.5f, 0});
    auto* body = carrier->gameObject()->CreateChild("Carrier");
    carrier->petCarrier = engine::Ref<engine::GameObject>(body);
    carrier->startPos = engine::Ref<engine::GameObject>(start);
    carrier->endPos = engine::Ref<engine::GameObject>(end);
    carrier->durationRange = {1.5f, 2.5f};
    int touched = 0;
    carrier->SetupCarrier([&touched] { ++touched; }, nullptr);
    // Each leg takes 1.5 to 2.5 s: at 1.4 s the carrier is still on its way to the left end, by
    // 2.6 s it has reached it and turned back.
    float minX = 0, maxX = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        RunFrames(1);
        const float x = body->transform()->localPosition().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        if (frame == 84) {
            EXPECT_GT(x, -2.0f);
        }
        EXPECT_GE(x, -2.0f - 1e-4f);
        EXPECT_LE(x, 2.0f + 1e-4f);
    }
    EXPECT_FLOAT_EQ(minX, -2);
    EXPECT_FLOAT_EQ(maxX, 2);
    carrier->PlayerHitCarrier();
    EXPECT_EQ(touched, 1);
}

TEST_F(CarrierTest, ADoubledTokenSplitsIntoTwoCoinsThatSlideApart) {
    PetTokenTemplate look;
    look.single.parts = {{"box", {0.5f, 0.5f, 0.1f}, {0, 0.5f, 0}, {1, 0.8f, 0.2f}}};
    look.doubled.parts = {{"box", {0.3f, 0.3f, 0.1f}, {0, 0.5f, 0}, {1, 0.6f, 0.1f}}};
    auto* go = engine::CreateObject("Token");
    auto* token = go->AddComponent<PetTrailPickableObject>();
    token->_doubleBoosterActive = &doubled;
    token->Setup(look);
    token->CheckExternalConditions();
    EXPECT_FALSE(token->doubleActive);  // double tokens is not running

    doubled.SetRuntimeValue(true);
    token->CheckExternalConditions();
    EXPECT_TRUE(token->doubleActive);
    EXPECT_FALSE(token->_singleState->activeSelf());
    ASSERT_TRUE(token->_doubleState);
    EXPECT_TRUE(token->_doubleState->activeSelf());
    RunFrames(40);  // past the half second of the slide
    EXPECT_NEAR(token->doubleToken1->transform()->localPosition().x, -0.2f, 1e-4f);
    EXPECT_NEAR(token->doubleToken2->transform()->localPosition().x, 0.2f, 1e-4f);
    // Headless nothing is drawn, so nothing turns; the angle runs on all the same.
    const engine::Quat still(1, 0, 0, 0);
    EXPECT_EQ(token->doubleToken1->transform()->localRotation(), still);
    EXPECT_NEAR(token->SpinAngle(), std::fmod(token->speed * 40.0f / 60.0f, 360.0f), 1e-3f);
    // Drawn, the coins spin about their own up axis; the token and its collider stay still.
    DrawFrames();
    RunFrames(1);
    EXPECT_NE(token->doubleToken1->transform()->localRotation(), still);
    EXPECT_EQ(token->doubleToken1->transform()->localRotation(),
              token->doubleToken2->transform()->localRotation());
    EXPECT_EQ(go->transform()->localRotation(), still);
}

TEST_F(CarrierTest, ATokenOutOfSightHoldsStillAndShowsTheTurnItWouldHaveHadWhenItComesNear) {
    PetTokenTemplate look;
    look.single.parts = {{"box", {0.5f, 0.5f, 0.1f}, {0, 0.5f, 0}, {1, 0.8f, 0.2f}}};
    auto* runner = engine::CreateObject("Runner");
    passage_records::Player().sceneObject = engine::Ref<engine::GameObject>(runner);
    auto token = [&look](const char* name, float z) {
        auto* go = engine::CreateObject(name);
        go->transform()->setPosition({0, 0, z});
        auto* t = go->AddComponent<PetTrailPickableObject>();
        t->Setup(look);
        return t;
    };
    const engine::Quat still(1, 0, 0, 0);
    DrawFrames();
    // Near the runner, far ahead of every camera's reach, and far behind it.
    PetTrailPickableObject* near = token("Near", 10);
    PetTrailPickableObject* ahead = token("Ahead", PetTrailPickableObject::kSpinAheadOfRunner + 50);
    PetTrailPickableObject* behind = token("Behind", -PetTrailPickableObject::kSpinBehindRunner - 5);
    RunFrames(30);
    const engine::Quat turned = near->_singleState->transform()->localRotation();
    EXPECT_NE(turned, still);
    EXPECT_EQ(ahead->_singleState->transform()->localRotation(), still);
    EXPECT_EQ(behind->_singleState->transform()->localRotation(), still);
    // The runner (with the near token) runs on to the far token: it turns at once to where it
    // would be had it spun all along, level with the one that did.
    runner->transform()->setPosition({0, 0, PetTrailPickableObject::kSpinAheadOfRunner});
    near->transform()->setPosition({0, 0, PetTrailPickableObject::kSpinAheadOfRunner + 10});
    RunFrames(1);
    const engine::Quat nearNow = near->_singleState->transform()->localRotation();
    const engine::Quat aheadNow = ahead->_singleState->transform()->localRotation();
    EXPECT_NE(aheadNow, still);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(aheadNow[i], nearNow[i], 1e-5f) << i;
    passage_records::Player().sceneObject.reset();
}

}  // namespace
