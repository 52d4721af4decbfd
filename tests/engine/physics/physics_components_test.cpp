// Colliders and bodies on scene objects: poses from transforms, queries and callbacks.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace tw_test {
namespace {

using namespace engine;

constexpr float kDt = 0.02f;

// Writes every callback it hears as "<name>:<kind>:<other object>".
class Listener : public Component {
public:
    // The listener's own label, the first part of each line it writes; it need not match the name
    // of the object it sits on.
    std::string name;
    // Borrowed from the fixture. While it is null, Write drops the line, though lastNormal is
    // still recorded.
    std::vector<std::string>* log = nullptr;
    Vec3 lastNormal{0.0f};
    void OnCollisionEnter(const Collision& c) override {
        lastNormal = c.normal;
        Write("collision", c.gameObject());
    }
    void OnTriggerEnter(Collider& c) override { Write("enter", c.gameObject()); }
    void OnTriggerStay(Collider& c) override { Write("stay", c.gameObject()); }
    void OnTriggerExit(Collider& c) override { Write("exit", c.gameObject()); }

private:
    void Write(const char* kind, GameObject* other) {
        // A callback whose collider has no object is logged with "?" as the other name, so the
        // line keeps its three parts.
        if (log) log->push_back(name + ":" + kind + ":" + (other ? other->name() : "?"));
    }
};

// Gives each test a fresh world with one empty scene. Tests build objects with Box and Runner,
// attach listeners that share one log, then move time on with Steps or a direct Physics::Step.
// Objects belong to the scene, so the raw pointers handed out here are good only until the world
// is reset.
class PhysicsComponentsTest : public ::testing::Test {
protected:
    // The world is reset before the scene is registered and loaded, and the scene pointer is
    // fetched last because it must name the newly loaded scene.
    // EveryKindOfChangeReachesTheNextQuery also calls this by hand; the log is not cleared here.
    void SetUp() override {
        Log::SetConsole(false);
        Engine::ResetWorld();
        SceneManager::Register("PhysicsTest", [](Scene&) {});
        ASSERT_TRUE(SceneManager::LoadScene("PhysicsTest"));
        scene = SceneManager::GetActiveScene();
    }
    // Listeners hold a raw pointer to the fixture's log, so the world is reset while that log
    // still exists.
    void TearDown() override { Engine::ResetWorld(); }

    // The position is the centre and the size is the full extent. The usual ground, centre y -0.5
    // and height 1, therefore has its top at y 0 and runs from z 0 to z 30.
    GameObject* Box(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false) {
        GameObject* go = scene->CreateObject(name);
        go->transform()->setPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(trigger);
        return go;
    }

    // The runner's shape: pivot at the feet, a sphere of radius 0.5 centred 0.5 above.
    Rigidbody* Runner(const Vec3& position, bool gravity = true) {
        // Since the sphere's lowest point is the pivot itself, a runner standing on that ground
        // has a transform y of exactly 0, which several tests compare against.
        GameObject* go = scene->CreateObject("runner");
        go->transform()->setPosition(position);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->setUseGravity(gravity);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->setCenter({0, 0.5f, 0});
        sphere->setRadius(0.5f);
        return rb;
    }

    Listener* Listen(GameObject* go, const std::string& name) {
        auto* l = go->AddComponent<Listener>();
        l->name = name;
        // Without this pointer the listener would stay silent. One log for all listeners is what
        // lets a test check the order of calls across objects.
        l->log = &log;
        return l;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) Physics::Step(kDt);
    }

    Scene* scene = nullptr;
    std::vector<std::string> log;
};

// Falling 2 units takes about 0.64 seconds, or 32 steps, so 100 steps leave plenty of time to
// settle. The body must end with no leftover vertical speed, and the transform must hold the same
// position as the body.
TEST_F(PhysicsComponentsTest, RunnerLandsOnTheGroundAndItsTransformFollows) {
    Box("ground", {0, -0.5f, 15}, {6, 1, 30});
    Rigidbody* rb = Runner({0, 2, 1});
    Steps(100);
    EXPECT_EQ(rb->velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(rb->transform()->position().y, 0.0f);
    EXPECT_EQ(rb->transform()->position(), rb->position());
}

// Nothing calls Physics::Step here, so the runner can move only if Engine::Frame does the
// stepping. The speed is set once and z has to grow from 1 to beyond 1.5, which is a tenth of a
// second of motion at speed 5.
TEST_F(PhysicsComponentsTest, EngineLoopStepsPhysicsAfterFixedUpdate) {
    // The engine is built on a reference to the backend, so the backend is declared first and
    // destroyed last.
    auto backend = CreateHeadlessBackend();
    Engine eng(*backend);
    Box("ground", {0, -0.5f, 15}, {6, 1, 30});
    Rigidbody* rb = Runner({0, 0, 1});
    rb->setVelocity({0, 0, 5});
    for (int i = 0; i < 30; ++i) eng.Frame();
    EXPECT_GT(rb->transform()->position().z, 1.5f);
    EXPECT_FLOAT_EQ(rb->transform()->position().y, 0.0f);
}

TEST_F(PhysicsComponentsTest, HeadOnWallStopsTheRunnerAndBothSidesHearTheContact) {
    Box("ground", {0, -0.5f, 15}, {6, 1, 30});
    GameObject* wall = Box("wall", {0, 1, 10}, {2, 2, 1});
    Rigidbody* rb = Runner({0, 0, 5});
    Listener* runnerEar = Listen(rb->gameObject(), "runner");
    Listener* wallEar = Listen(wall, "wall");
    for (int i = 0; i < 60; ++i) {
        // Pushes forward again each step but hands back the current vertical speed, so that
        // gravity and the landing are not overwritten.
        rb->setVelocity({0, rb->velocity().y, 10});
        Physics::Step(kDt);
    }
    // Ground first (landing at the start), then the wall, each reported to both objects.
    const std::vector<std::string> expected{"runner:collision:ground", "runner:collision:wall",
                                            "wall:collision:runner"};
    EXPECT_EQ(log, expected);
    // Each side gets the normal pointing towards itself: the runner is pushed back along -z while
    // the wall sees +z. The runner's last contact is the wall, so the earlier ground normal has
    // been replaced.
    EXPECT_EQ(runnerEar->lastNormal, Vec3(0, 0, -1));
    EXPECT_EQ(wallEar->lastNormal, Vec3(0, 0, 1));
    // The wall's front face is at 10 - 0.5 = 9.5 and the sphere's radius is 0.5, so its centre
    // stops at 9. The 60 steps would otherwise cover 12 units.
    EXPECT_FLOAT_EQ(rb->transform()->position().z, 9.0f);
}

TEST_F(PhysicsComponentsTest, MirroredParentPlacesAndSizesTheChildBoxAsAMirror) {
    GameObject* prop = scene->CreateObject("prop");
    prop->transform()->setPosition({10, 0, 0});
    // The negative scale must flip the centre yet still give a positive width: 10 + (-2 * 1) = 8
    // for the centre and 2 * 1 = 2 for the width, so the box spans x 7 to 9. The two rays check
    // one face each.
    prop->transform()->setLocalScale({-2, 1, 1});
    GameObject* part = prop->CreateChild("part");
    auto* box = part->AddComponent<BoxCollider>();
    box->setCenter({1, 0, 0});
    box->setSize({1, 1, 1});
    RaycastHit hit;
    // Local x 1 under a scale of -2 lands at world x 8, two units wide.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100));
    EXPECT_EQ(hit.collider, box);
    EXPECT_FLOAT_EQ(hit.point.x, 7.0f);
    EXPECT_EQ(hit.normal, Vec3(-1, 0, 0));
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, {-1, 0, 0}, hit, 100));
    EXPECT_FLOAT_EQ(hit.point.x, 9.0f);
}

// The same ray is cast after each edit, with no physics step in between, so queries themselves
// must pick up the changes. The front face goes from 5 - 0.5 = 4.5 to 8 - 0.5 = 7.5, then to 8 -
// 1.5 = 6.5 once the box is 3 deep.
TEST_F(PhysicsComponentsTest, MovedTransformsAndChangedFieldsAreSeenByTheNextQuery) {
    GameObject* block = Box("block", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    block->transform()->setPosition({0, 0, 8});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_FLOAT_EQ(hit.distance, 7.5f);
    block->GetComponent<BoxCollider>()->setSize({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_FLOAT_EQ(hit.distance, 6.5f);
    block->layer = 5;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~Physics::LayerBit(5)));
    block->GetComponent<BoxCollider>()->setIsTrigger(true);
    // Raycasts pass over triggers unless told otherwise; the next call asks for them with Collide
    // and does hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
}

// The world re-reads only the colliders whose objects reported a change, so every way of changing
// what a collider is must reach the next query: each case changes a block seen at distance 4.5 in
// one way and says where the ray meets it afterwards (0: not at all).
TEST_F(PhysicsComponentsTest, EveryKindOfChangeReachesTheNextQuery) {
    struct Case {
        const char* what;
        std::function<void(GameObject* holder, GameObject* block, BoxCollider* box)> change;
        // Doubles as the expected outcome: above zero means the ray must hit at this distance,
        // zero means it must miss.
        float distance;
    };
    const std::vector<Case> cases{
        {"the holder moves",
         [](GameObject* h, GameObject*, BoxCollider*) {
             h->transform()->setPosition({0, 0, 3});
         },
         7.5f},
        {"the holder grows",
         [](GameObject* h, GameObject*, BoxCollider*) {
             // Scaling the holder stretches both the offset and the box: the centre goes to 15 and
             // the half depth to 1.5, so the face is at 13.5.
             h->transform()->setLocalScale({1, 1, 3});
         },
         13.5f},
        {"the holder turns it away",
         [](GameObject* h, GameObject*, BoxCollider*) {
             // A quarter turn about y swings the block from the z axis onto the x axis, out of the
             // ray's path.
             h->transform()->setLocalRotation(QuatFromEuler({0, 90, 0}));
         },
         0.0f},
        {"it leaves the holder",
         [](GameObject*, GameObject* b, BoxCollider*) { b->transform()->SetParent(nullptr); }, 4.5f},
        {"its centre moves",
         [](GameObject*, GameObject*, BoxCollider* c) {
             c->setCenter({0, 0, 1});
         },
         5.5f},
        {"it grows",
         [](GameObject*, GameObject*, BoxCollider* c) {
             c->setSize({1, 1, 3});
         },
         3.5f},
        {"its layer changes", [](GameObject*, GameObject* b, BoxCollider*) { b->layer = 5; }, 0.0f},
        {"it becomes a trigger", [](GameObject*, GameObject*, BoxCollider* c) { c->setIsTrigger(true); },
         0.0f},
        {"it is changed while switched off",
         [](GameObject*, GameObject*, BoxCollider* c) {
             // The size changes while the collider is off, so switching it back on has to bring in
             // the new size: 5 - 1.5 = 3.5.
             c->setEnabled(false);
             c->setSize({1, 1, 3});
             c->setEnabled(true);
         },
         3.5f},
    };
    for (const Case& c : cases) {
        // Each case starts from a new world, because a change left by the case before would alter
        // the distances.
        TearDown();
        SetUp();
        // A holder at z 0 with the block 5 ahead of it; a second collider on the block checks that
        // every collider of a changed object is read again.
        GameObject* holder = scene->CreateObject("holder");
        GameObject* block = holder->CreateChild("block");
        block->transform()->setLocalPosition({0, 0, 5});
        auto* box = block->AddComponent<BoxCollider>();
        auto* marker = block->AddComponent<SphereCollider>();
        marker->setCenter({0, 10, 0});
        RaycastHit hit;
        // This first query makes the world read the block in its original state. Without it the
        // change would simply be part of the first reading and the case would prove nothing.
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~Physics::LayerBit(5))) << c.what;
        ASSERT_FLOAT_EQ(hit.distance, 4.5f) << c.what;
        c.change(holder, block, box);
        const bool seen = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~Physics::LayerBit(5));
        EXPECT_EQ(seen, c.distance > 0) << c.what;
        if (seen) {
            EXPECT_FLOAT_EQ(hit.distance, c.distance) << c.what;
            EXPECT_EQ(hit.collider, box) << c.what;
        }
        // The marker came along: it sits 10 above the block wherever the block went.
        const Vec3 top = block->transform()->TransformPoint({0, 10, 0});
        std::array<Collider*, 4> found{};
        // The search covers all layers because one case puts the block on layer 5. The count of 1
        // also shows that no stale copy or other collider is near the point.
        EXPECT_EQ(Physics::OverlapSphere(top, 0.1f, found, Physics::AllLayers), 1) << c.what;
        EXPECT_EQ(found[0], marker) << c.what;
    }
}

TEST_F(PhysicsComponentsTest, SettingsCountChangesOnlyWhenTheyChange) {
    auto* box = scene->CreateObject("block")->AddComponent<BoxCollider>();
    // Later counts are compared with this one, so the check does not depend on what creating the
    // component adds to it.
    const uint32_t start = box->changeCount();
    box->setSize({1, 1, 1});
    box->setCenter({0, 0, 0});
    box->setIsTrigger(false);
    EXPECT_EQ(box->changeCount(), start) << "the same values again are no change";
    box->setSize({2, 1, 1});
    box->setIsTrigger(true);
    EXPECT_EQ(box->changeCount(), start + 2);
}

TEST_F(PhysicsComponentsTest, ObjectDestroyedWhileWaitingToBeReadIsForgotten) {
    auto backend = CreateHeadlessBackend();
    Engine eng(*backend);
    GameObject* block = Box("block", {0, 0, 5}, {1, 1, 1});
    GameObject* other = Box("other", {0, 0, 9}, {1, 1, 1});
    block->transform()->setPosition({0, 0, 6});  // waits to be read
    Destroy(block);
    eng.Frame();  // gone at the end of the frame, before any query read it
    other->transform()->setPosition({0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider, other->GetComponent<Collider>());
    EXPECT_FLOAT_EQ(hit.distance, 7.5f);
}

TEST_F(PhysicsComponentsTest, ColliderParentedUnderTheBodyBecomesPartOfIt) {
    GameObject* wall = Box("wall", {0, 0.5f, 3}, {2, 2, 0.5f});
    Rigidbody* rb = Runner({0, 0, 0}, false);
    // Lets the world take in the wall as a separate obstacle first, so the new parent has to
    // change which body it belongs to.
    Physics::Step(kDt);
    wall->transform()->SetParent(rb->transform());
    rb->setVelocity({0, 0, 10});
    Steps(50);
    // Fifty steps at speed 10 cover 10 units. Still treated as a wall, with its face at 2.75, it
    // would hold the runner at about 2.25.
    EXPECT_GT(rb->transform()->position().z, 5.0f) << "its own part never stops the body";
}

TEST_F(PhysicsComponentsTest, OverlapReturnsCollidersInCreationOrderWithinTheBuffer) {
    std::vector<Collider*> made;
    for (int i = 0; i < 25; ++i)
        made.push_back(
            Box("token" + std::to_string(i), {0, 1, 20.0f - static_cast<float>(i)}, {0.4f, 0.4f, 0.4f}, true)
                ->GetComponent<Collider>());
    made[3]->setEnabled(false);  // collected
    std::array<Collider*, 20> buffer{};
    const int n = Physics::OverlapSphere({0, 1, 10}, 30, buffer);
    ASSERT_EQ(n, 20);
    // Twenty-one tokens minus the disabled one at index 3 give the 20 lowest that fit; tokens 21
    // to 24 are in range but have no room.
    std::vector<Collider*> expected(made.begin(), made.begin() + 21);
    expected.erase(expected.begin() + 3);
    EXPECT_EQ(std::vector<Collider*>(buffer.begin(), buffer.end()), expected);
    std::array<Collider*, 4> boxHits{};
    // Overlap queries find these triggers without being asked, unlike raycasts. The box reaches
    // back no further than z 19.5, while token1 ends at 19.2, so only token0 is touched.
    EXPECT_EQ(Physics::OverlapBox({0, 1, 20}, {1, 1, 0.5f}, boxHits), 1);
    EXPECT_EQ(boxHits[0], made[0]);
}

TEST_F(PhysicsComponentsTest, TriggerCallbacksReachBothObjectsInOrder) {
    Box("ground", {0, -0.5f, 15}, {6, 1, 30});
    GameObject* gate = Box("gate", {0, 1, 5}, {6, 2, 0.4f}, true);
    Listen(gate, "gate");
    // The gate spans z 4.8 to 5.2 and the sphere's radius is 0.5, so the overlap lasts while the
    // runner's z is between about 4.3 and 5.7. At 0.1 a step from 3.1, the 30 steps end near 6.1,
    // well past it.
    Rigidbody* rb = Runner({0, 0, 3.1f});
    Listen(rb->gameObject(), "runner");
    for (int i = 0; i < 30; ++i) {
        rb->setVelocity({0, rb->velocity().y, 5});
        Physics::Step(kDt);
    }
    std::vector<std::string> gateLog;
    // Drops the runner's contact with the ground, which is not part of the trigger sequence.
    for (const std::string& line : log)
        if (line.find("gate") != std::string::npos) gateLog.push_back(line);
    ASSERT_GE(gateLog.size(), 6u);
    // Within each pair the moving body's object hears first and the trigger's object second.
    EXPECT_EQ(gateLog[0], "runner:enter:gate");
    EXPECT_EQ(gateLog[1], "gate:enter:runner");
    EXPECT_EQ(gateLog[2], "runner:stay:gate");
    EXPECT_EQ(gateLog[3], "gate:stay:runner");
    EXPECT_EQ(gateLog[gateLog.size() - 2], "runner:exit:gate");
    EXPECT_EQ(gateLog.back(), "gate:exit:runner");
    EXPECT_GT(rb->transform()->position().z, 5.5f) << "a trigger must not stop the runner";
}

TEST_F(PhysicsComponentsTest, DisabledListenersAndCollectedTriggersHearNothing) {
    GameObject* token = Box("token", {0, 0.5f, 0}, {1, 1, 1}, true);
    Listener* tokenEar = Listen(token, "token");
    Rigidbody* rb = Runner({0, 0, 0}, false);
    // Only the listener is switched off. The runner's collider still takes part, which is why the
    // token hears it enter.
    Listen(rb->gameObject(), "runner")->setEnabled(false);
    Physics::Step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"token:enter:runner"}));
    log.clear();
    tokenEar->setEnabled(false);
    Physics::Step(kDt);
    EXPECT_TRUE(log.empty());
    tokenEar->setEnabled(true);
    // Disabling the trigger's collider ends the overlap silently: neither a stay nor an exit is
    // logged, even with the ear back on.
    token->GetComponent<Collider>()->setEnabled(false);
    Physics::Step(kDt);
    EXPECT_TRUE(log.empty());
    std::array<Collider*, 4> buffer{};
    EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 2, buffer, Physics::AllLayers), 1)
        << "only the runner is left";
}

// A trigger that takes itself away when entered, as pick-ups do.
class VanishOnEnter : public Component {
public:
    // Runs in the middle of callback delivery, so the physics code must cope with a collider that
    // goes away while it is still working through the step's events.
    void OnTriggerEnter(Collider&) override { gameObject()->SetActive(false); }
};

TEST_F(PhysicsComponentsTest, TriggerDeactivatingItselfInItsCallbackIsSafe) {
    GameObject* a = Box("a", {0, 0.5f, 0}, {1, 1, 1}, true);
    a->AddComponent<VanishOnEnter>();
    GameObject* b = Box("b", {0, 0.5f, 0}, {1, 1, 1}, true);
    Listen(b, "b");
    Rigidbody* rb = Runner({0, 0, 0}, false);
    Listen(rb->gameObject(), "runner");
    Physics::Step(kDt);
    Physics::Step(kDt);
    // The runner hears of a before a removes itself. The first step must still go on to deliver
    // b's events, and the second must report b alone, with no stay or exit for a.
    EXPECT_EQ(log, (std::vector<std::string>{"runner:enter:a", "runner:enter:b", "b:enter:runner",
                                             "runner:stay:b", "b:stay:runner"}));
}

TEST_F(PhysicsComponentsTest, KinematicRunnerFollowsItsTransformAndStillTriggers) {
    Box("gate", {0, 0.5f, 10}, {2, 2, 0.5f}, true);
    Rigidbody* rb = Runner({0, 0, 0});
    Listen(rb->gameObject(), "runner");
    rb->setIsKinematic(true);
    // At 50 units a second five steps would move a dynamic body 5 units, and gravity would pull it
    // down as well; a kinematic one must stay at the origin.
    rb->setVelocity({0, 0, 50});
    Steps(5);
    EXPECT_EQ(rb->transform()->position(), Vec3(0, 0, 0));
    // For a kinematic body the transform leads: moving it into the gate is enough for the next
    // step to report the entry.
    rb->transform()->setPosition({0, 0, 10});
    Physics::Step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"runner:enter:gate"}));
}

TEST_F(PhysicsComponentsTest, CollidersUnderTheBodyDoNotStopIt) {
    Rigidbody* rb = Runner({0, 5, 0}, false);
    GameObject* hitbox = rb->gameObject()->CreateChild("hitbox");
    // The hitbox encloses much of the runner's own sphere, so treating it as an obstacle would
    // block or shove the body at once. Ten steps at 0.2 should give z 2, within float rounding.
    hitbox->AddComponent<BoxCollider>()->setSize({2, 2, 2});
    rb->setVelocity({0, 0, 10});
    Steps(10);
    EXPECT_NEAR(rb->transform()->position().z, 2.0f, 1e-4f);
    EXPECT_EQ(hitbox->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
}

TEST_F(PhysicsComponentsTest, SlideShrinkTakesEffectOnTheNextStep) {
    Box("ground", {0, -0.5f, 15}, {6, 1, 30});
    Rigidbody* rb = Runner({0, 0, 1});
    Steps(5);
    auto* sphere = rb->GetComponent<SphereCollider>();
    // Radius and centre shrink together so the lowest point stays at the feet, 0.25 - 0.25 = 0,
    // and the top drops from 1 to 0.5, where the downward ray must meet it.
    sphere->setRadius(0.25f);
    sphere->setCenter({0, 0.25f, 0});
    Steps(30);
    EXPECT_FLOAT_EQ(rb->transform()->position().y, 0.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 2, 1}, {0, -1, 0}, hit, 10, Physics::AllLayers));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_FLOAT_EQ(hit.point.y, 0.5f);
}

TEST_F(PhysicsComponentsTest, ResetForgetsEveryColliderAndRestoresDefaults) {
    Box("block", {0, 0, 5}, {1, 1, 1});
    Physics::setGravity({0, -1, 0});
    Physics::IgnoreLayerCollision(3, 4);
    // The pair was set as (3, 4) and is read as (4, 3), because the setting has no direction.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
    // The block's object is still in the scene after this, yet the ray below must miss it.
    Physics::Reset();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(4, 3));
}

TEST_F(PhysicsComponentsTest, IgnoredLayerPairLetsTheBodyThrough) {
    GameObject* wall = Box("wall", {0, 0.5f, 3}, {2, 2, 0.5f});
    wall->layer = 9;
    Rigidbody* rb = Runner({0, 0, 0}, false);
    rb->gameObject()->layer = 8;
    // Without this rule the wall's face at z 2.75 would stop the runner at 2.25; with it the 50
    // steps carry it about 10 units.
    Physics::IgnoreLayerCollision(8, 9);
    rb->setVelocity({0, 0, 10});
    Steps(50);
    EXPECT_GT(rb->transform()->position().z, 5.0f);
}

}  // namespace
}  // namespace tw_test
