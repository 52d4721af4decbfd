// The runner's look on a crash: knocked over with a bounce, not frozen mid-stride.
#include "runner/runner_model.h"

#include <cmath>

#include "support/runner_fixture.h"

namespace {
class RunnerModelTest : public RunnerTest {
protected:
    /// Degrees the pose leans away from upright.
    float Lean() const {
        const engine::Vec3 up = pose->up();
        return glm::degrees(std::acos(std::clamp(up.y / glm::length(up), -1.0f, 1.0f)));
    }
    RunnerPoseAnimator* animator = nullptr;
    engine::Transform* pose = nullptr;
};
}  // namespace

TEST_F(RunnerModelTest, ACrashKnocksTheRunnerOverAndARevivePutsItBackOnItsFeet) {
    Ground();
    Obstacle(0, 0, 2.6f, 6, 7);
    MakeRunner();
    animator = runner->GetComponent<RunnerPoseAnimator>();
    ASSERT_NE(animator, nullptr);
    pose = animator->pose;
    parts.controller->StartRun();
    for (int i = 0; i < 120 && hardHits == 0; ++i) RunFrames(1);
    ASSERT_EQ(hardHits, 1);
    EXPECT_LT(Lean(), 10.0f) << "the tumble starts from upright";

    // It keeps moving through the tumble, on game time, and ends lying on its back.
    float last = Lean();
    int moving = 0;
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        moving += std::fabs(Lean() - last) > 0.5f;
        last = Lean();
    }
    EXPECT_GT(moving, 10) << "a tumble, not a freeze";
    RunSeconds(RunnerPoseAnimator::kTumbleSeconds);
    EXPECT_FLOAT_EQ(animator->Fallen(), 1.0f);
    EXPECT_NEAR(Lean(), 85.0f, 3.0f);
    EXPECT_LT(pose->localPosition().z, -0.3f) << "knocked back off the obstacle";
    const float lying = Lean();
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Lean(), lying) << "then it lies still";

    parts.controller->ResetPositions();
    RunFrames(1);
    EXPECT_LT(Lean(), 1.0f);
    EXPECT_FLOAT_EQ(animator->Fallen(), 0.0f);
}
