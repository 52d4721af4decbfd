// The look-at animator: a turn of one node towards a target, added on top of the node's pose,
// limited in angle and eased on game time.
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/animation.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

float AngleBetween(const Vec3& a, const Vec3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

class LookAtTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pet = CreateObject("Pet");
        head = pet->CreateChild("body")->CreateChild("head");
        head->transform()->setLocalPosition({0, 1, 0});
        target = CreateObject("Target");
        look = pet->AddComponent<LookAtAnimator>();
        look->nodePath = "body/head";
        look->maxAngle = 60;
    }
    Vec3 HeadFront() const { return head->transform()->forward(); }
    Vec3 ToTarget() const { return target->transform()->position() - head->transform()->position(); }

    GameObject* pet = nullptr;
    GameObject* head = nullptr;
    GameObject* target = nullptr;
    LookAtAnimator* look = nullptr;
};

TEST_F(LookAtTest, TheHeadEasesRoundToATargetWithinReachAndStopsAtTheLimitBeyondIt) {
    struct Case {
        Vec3 target;
        float finalAngleToTarget;  // what is left once settled: 0 within reach
    } cases[] = {
        {{1, 1, 2}, 0},     // ahead and to the side: about 27 degrees, within reach
        {{0, 2.2f, 2}, 0},  // up
        {{3, 1, 0}, 30},    // straight to the side: 90 degrees, held at 60
        {{0, 1, -2}, 120},  // behind: the turn stops at 60, never wrings round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.x * 100 + c.target.y * 10 + c.target.z);
        look->LookStraight();
        RunFrames(400);
        target->transform()->setPosition(c.target);
        look->LookAt(Ref<GameObject>(target));
        const float before = AngleBetween(HeadFront(), ToTarget());
        RunFrames(1);
        const float afterOne = AngleBetween(HeadFront(), ToTarget());
        EXPECT_LT(afterOne, before) << "it starts turning";
        EXPECT_GT(afterOne, c.finalAngleToTarget + 0.5f) << "smoothly, not at once";
        RunFrames(400);
        EXPECT_NEAR(AngleBetween(HeadFront(), ToTarget()), c.finalAngleToTarget, 0.5f);
        EXPECT_LE(glm::degrees(glm::angle(look->turn())), look->maxAngle + 0.01f);
    }
}

TEST_F(LookAtTest, TheTurnIsAddedToThePoseOnceWhetherAClipWritesItEachFrameOrLeftIt) {
    target->transform()->setPosition({1, 1, 2});
    look->LookAt(Ref<GameObject>(target));
    // A clip holding the head tipped forward by 20 degrees, played on the pet itself.
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "tip";
    clip->length = 1;
    clip->loop = true;
    clip->tracks.push_back({"body/head", AnimatedProperty::EulerAngles, {{0, {20, 0, 0}}, {1, {20, 0, 0}}}});
    auto* animator = pet->AddComponent<Animator>();
    animator->clip = clip;
    RunFrames(400);
    const Quat withClip = head->transform()->localRotation();
    // The clip stops writing: the head keeps the same pose and turn, frame after frame.
    animator->setEnabled(false);
    RunFrames(200);
    EXPECT_GT(std::abs(glm::dot(head->transform()->localRotation(), withClip)), 0.99999f);
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(QuatFromEuler({20, 0, 0})) * withClip)),
                glm::degrees(glm::angle(look->turn())), 0.05f);
}

TEST_F(LookAtTest, WithoutATargetTheHeadComesBackToItsPoseAndADisabledAnimatorLeavesIt) {
    target->transform()->setPosition({1, 1, 2});
    look->LookAt(Ref<GameObject>(target));
    RunFrames(300);
    ASSERT_GT(glm::degrees(glm::angle(look->turn())), 10.0f);
    Destroy(target);  // a target that goes away reads as none
    RunFrames(400);
    EXPECT_LT(glm::degrees(glm::angle(look->turn())), 0.5f);

    target = CreateObject("Target2");
    target->transform()->setPosition({1, 1, 2});
    look->LookAt(Ref<GameObject>(target));
    RunFrames(300);
    look->setEnabled(false);
    RunFrames(1);
    EXPECT_GT(std::abs(glm::dot(head->transform()->localRotation(), Quat{1, 0, 0, 0})), 0.99999f);
}

TEST_F(LookAtTest, APausedGameHoldsTheTurn) {
    target->transform()->setPosition({1, 1, 2});
    look->LookAt(Ref<GameObject>(target));
    RunFrames(10);
    const Quat turn = look->turn();
    Time::setTimeScale(0);
    RunFrames(30);
    EXPECT_GT(std::abs(glm::dot(look->turn(), turn)), 0.99999f);
    Time::setTimeScale(1);
}

}  // namespace
