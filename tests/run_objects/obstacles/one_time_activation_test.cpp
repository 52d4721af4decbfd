/*
 * Checks a timeline clip that shows its target once and remembers having done so. The fixture puts
 * a one-second clip at 1 s on a timeline, and tests play it, stop before or run past the clip, and
 * compare the target's visibility with the behaviour's flag. The flag outlives a single playing,
 * which decides whether the target is hidden again.
 */
#include <gtest/gtest.h>

#include "platform/animation.h"
#include "run_objects/obstacles/one_time_activation_clip.h"
#include "run_objects/run_objects_fixture.h"

namespace {

class OneTimeActivationTest : public RunObjectsTest {
protected:
    void SetUp() override {
        RunObjectsTest::SetUp();
        target = MakeObject("gate", {0, 0, 0});
        timeline = MakeObject("director", {0, 0, 0})->AddComponent<engine::Timeline>();
        OneTimeActivationClip clip{engine::Ref<engine::GameObject>(target)};
        timeline->clips.push_back(clip.CreateClip(1.0f, 1.0f));
        // The timeline's clip owns the behaviour; this pointer is good only while that clip stays
        // in the list.
        behaviour = static_cast<OneTimeActivationBehaviour*>(timeline->clips[0].behaviour.get());
    }
    void RunSeconds(float s) { RunFrames(static_cast<int>(s * 60 + 0.5f)); }

    engine::GameObject* target = nullptr;
    engine::Timeline* timeline = nullptr;
    OneTimeActivationBehaviour* behaviour = nullptr;
};

TEST_F(OneTimeActivationTest, TheTargetWaitsHiddenAppearsWithItsClipAndStaysShown) {
    timeline->Play();
    EXPECT_FALSE(target->activeSelf()) << "hidden until its clip";
    RunSeconds(0.9f);
    EXPECT_FALSE(target->activeSelf());
    // 0.9 s is still before the clip and 1.1 s is inside it.
    RunSeconds(0.2f);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_TRUE(behaviour->_hasActivated);
    RunSeconds(1.0f);  // the clip is over and pauses
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_TRUE(target->activeSelf());

    // Played again, it remembers: the target is not hidden while waiting for the clip.
    target->SetActive(false);
    timeline->Play();
    // Runs into the clip again, which must not show the target a second time.
    RunSeconds(1.5f);
    EXPECT_FALSE(target->activeSelf()) << "shown once only";
}

TEST_F(OneTimeActivationTest, StoppedBeforeItsClipTheTargetStaysHidden) {
    timeline->Play();
    RunSeconds(0.5f);
    timeline->Stop();
    target->SetActive(true);  // someone else shows it; a pause before the first play hides it again
    timeline->Play();
    EXPECT_FALSE(target->activeSelf());
    timeline->Pause();
    EXPECT_FALSE(behaviour->_hasActivated);
}

// The target is destroyed before playing, so the clip has nothing to show; it still marks itself
// as activated and logs nothing.
TEST_F(OneTimeActivationTest, AGoneTargetIsSkipped) {
    engine::Destroy(target);
    RunFrames(1);
    timeline->Play();
    RunSeconds(1.5f);
    EXPECT_TRUE(behaviour->_hasActivated);
    EXPECT_TRUE(logged.empty());
}

}  // namespace
