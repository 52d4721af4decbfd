// Touches turned into rays from a camera, and world points back into the interface points a
// finger would touch, for views of other proportions than the portrait interface; trigger shapes
// added to a model's nodes while the game runs are hit by those rays at once.
#include "platform/viewport.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace {

using namespace engine;

class ViewportTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Engine::ResetWorld();
        SceneManager::Register("ViewportTest", [](Scene&) {});
        ASSERT_TRUE(SceneManager::LoadScene("ViewportTest"));
        scene = SceneManager::GetActiveScene();
        GameObject* eye = scene->CreateObject("Camera");
        eye->transform()->setPosition({0, 1, -5});
        eye->transform()->setRotation(QuatFromEuler({10, 20, 0}));
        camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 50;
    }
    void TearDown() override { Engine::ResetWorld(); }
    Scene* scene = nullptr;
    Camera* camera = nullptr;
};

TEST_F(ViewportTest, AWorldPointAndTheRayThroughItsInterfacePointMeetInEveryViewShape) {
    struct Case {
        Vec2 view;
        Vec2 centreOfUi;  // the interface's centre is the view's centre
        Vec2 uiCorner;    // where the interface's top left corner lies in viewport units
    };
    for (const Case& c :
         {Case{{540, 960}, {0.5f, 0.5f}, {0, 1}}, Case{{1280, 720}, {0.5f, 0.5f}, {0.3418f, 1}},
          Case{{1000, 3000}, {0.5f, 0.5f}, {0, 0.7963f}}}) {
        Viewport::setSize(c.view);
        const Vec2 centre = Viewport::UiToViewportPoint({kUiWidth / 2, kUiHeight / 2});
        EXPECT_NEAR(centre.x, c.centreOfUi.x, 1e-4f);
        EXPECT_NEAR(centre.y, c.centreOfUi.y, 1e-4f);
        const Vec2 corner = Viewport::UiToViewportPoint({0, 0});
        EXPECT_NEAR(corner.x, c.uiCorner.x, 1e-3f) << c.view.x;
        EXPECT_NEAR(corner.y, c.uiCorner.y, 1e-3f) << c.view.x;

        for (const Vec3 world : {Vec3(0.3f, 1.2f, 0), Vec3(-2, 0, 4), Vec3(1, 3, 10)}) {
            Vec2 vp;
            float depth = 0;
            ASSERT_TRUE(Viewport::WorldToViewportPoint(*camera, world, vp, depth));
            const Vec2 ui = Viewport::ViewportToUiPoint(vp);
            const Ray ray = Viewport::ViewportPointToRay(*camera, Viewport::UiToViewportPoint(ui));
            // The ray passes through the point, and the point at that depth is the point again.
            const Vec3 toPoint = world - ray.origin;
            const Vec3 along = ray.direction * glm::dot(toPoint, ray.direction);
            EXPECT_NEAR(glm::length(toPoint - along), 0.0f, 1e-3f) << c.view.x;
            EXPECT_NEAR(glm::length(Viewport::ViewportToWorldPoint(*camera, vp, depth) - world), 0.0f, 1e-3f);
        }
    }
    Vec2 vp;
    float depth = 0;
    EXPECT_FALSE(Viewport::WorldToViewportPoint(*camera, {0, 1, -9}, vp, depth));  // behind the camera
}

TEST_F(ViewportTest, ATriggerAddedToAScaledModelNodeWhilePlayingIsHitAtOnceInItsOwnUnits) {
    Viewport::setSize({1280, 720});
    GameObject* root = scene->CreateObject("Pet");
    root->transform()->setPosition({0, 1, 0});
    root->transform()->setLocalScale(Vec3(4.0f));
    GameObject* node = root->CreateChild("head");
    node->transform()->setLocalPosition({0.5f, 0, 0});
    BoxCollider* box = AddTriggerBox(node, Vec3(0.075f));
    SphereCollider* sphere = AddTriggerSphere(root, 0.01f);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_TRUE(sphere->isTrigger());

    const auto hitAt = [&](const Vec3& world) -> Collider* {
        Vec2 vp;
        float depth = 0;
        if (!Viewport::WorldToViewportPoint(*camera, world, vp, depth)) return nullptr;
        const Ray ray = Viewport::ViewportPointToRay(*camera, vp);
        RaycastHit hit;
        if (!Physics::Raycast(ray.origin, ray.direction, hit, 100, Physics::AllLayers,
                              QueryTriggerInteraction::Collide))
            return nullptr;
        return hit.collider;
    };
    // The box is 0.3 wide at the node's place (0.075 × 4), the sphere 0.04 across.
    EXPECT_EQ(hitAt({2.0f, 1, 0}), box);
    EXPECT_EQ(hitAt({2.12f, 1.12f, 0}), box);
    EXPECT_EQ(hitAt({0, 1, 0}), sphere);
    EXPECT_EQ(hitAt({0, 1.1f, 0}), nullptr);
    // Queries that leave triggers out do not see them; a disabled one is gone.
    RaycastHit hit;
    Vec2 vp;
    float depth = 0;
    ASSERT_TRUE(Viewport::WorldToViewportPoint(*camera, {2.0f, 1, 0}, vp, depth));
    const Ray ray = Viewport::ViewportPointToRay(*camera, vp);
    EXPECT_FALSE(Physics::Raycast(ray.origin, ray.direction, hit, 100));
    box->setEnabled(false);
    EXPECT_EQ(hitAt({2.0f, 1, 0}), nullptr);
}

}  // namespace
