// Mirrored props and ragdoll limbs.
#include "runner/collider_rescaler.h"
#include "runner/ragdoll_controller.h"
#include "support/runner_fixture.h"

namespace {
// Builds small object trees and checks what a component does to the objects below it when it
// wakes, and for the ragdoll also when it is activated. Each component is added inside a
// LifecycleBatch with its children already in place, and the results are read once the batch has
// closed.
class PropsTest : public RunnerTest {};
}  // namespace

TEST_F(PropsTest, OnlyAMirroringParentFlipsTheColliders) {
    struct Case {
        engine::Vec3 parentScale;
        // This is the collider's own local scale, so only a sign is passed on: a parent z of -3
        // gives -1, while an x of -2 gives 1.
        engine::Vec3 expected;
    } cases[] = {
        {{-1, 1, 1}, {-1, 1, 1}}, {{-2, 1, 1}, {1, 1, 1}},  // x must be exactly -1
        {{1, -1, 1}, {1, -1, 1}}, {{1, 1, -3}, {1, 1, -1}}, {{1, 1, 1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        engine::GameObject* parent = scene->CreateObject("Mirror");
        parent->transform()->setLocalScale(c.parentScale);
        engine::GameObject* col = nullptr;
        {
            engine::LifecycleBatch batch;  // the prop wakes with its colliders in place
            engine::GameObject* prop = parent->CreateChild("Prop");
            col = prop->CreateChild("Collider");
            col->AddComponent<engine::BoxCollider>();
            prop->AddComponent<ColliderRescaler>();
        }
        EXPECT_EQ(col->transform()->localScale(), c.expected)
            << c.parentScale.x << "," << c.parentScale.y << "," << c.parentScale.z;
    }
}

TEST_F(PropsTest, RagdollLimbsStayFrozenUntilActivated) {
    engine::GameObject* model = scene->CreateObject("Model");
    engine::GameObject* arm = model->CreateChild("Arm");
    {
        engine::LifecycleBatch batch;
        auto* rb = arm->AddComponent<engine::Rigidbody>();
        // A velocity that is not zero beforehand makes the zero check below prove that waking
        // clears it.
        rb->setVelocity({1, 2, 3});
        model->AddComponent<RagdollController>();
    }
    auto* rb = arm->GetComponent<engine::Rigidbody>();
    auto* ragdoll = model->GetComponent<RagdollController>();
    // The test never fills this list; the component finds the arm's body itself.
    ASSERT_EQ(ragdoll->rigidbodies.size(), 1u);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->useGravity());
    EXPECT_EQ(rb->velocity(), engine::Vec3(0.0f));
    ragdoll->Activate();
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(rb->useGravity());
}
