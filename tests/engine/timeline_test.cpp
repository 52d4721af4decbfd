/*
 * Checks when a timeline starts and pauses its clips, frame by frame at 60 frames a second. Clips
 * carry a behaviour that appends its name, the call and the frame number to one log shared by the
 * whole test, so the order between clips can be compared as well as the timing. A test adds clips,
 * plays the timeline, runs a number of frames and then compares the log and the playhead.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Writes "<clip>:play@<time>" and "<clip>:pause@<time>" (time in frames) into a shared log.
class RecordingBehaviour : public TimelineBehaviour {
public:
    // The log is held by reference, so it has to outlive the behaviour; the fixture owns it for
    // that reason.
    RecordingBehaviour(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void OnClipPlay() override { log_.push_back(name_ + ":play@" + std::to_string(Time::frameCount())); }
    void OnClipPause() override { log_.push_back(name_ + ":pause@" + std::to_string(Time::frameCount())); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class TimelineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::Register("T", [](Scene&) {});
        SceneManager::LoadScene("T");
        timeline = CreateObject("director")->AddComponent<Timeline>();
    }
    void AddClip(const std::string& name, float start, float duration) {
        timeline->clips.push_back({name, start, duration, std::make_shared<RecordingBehaviour>(name, log)});
    }
    // Adding 0.5 rounds to the nearest frame, so a product falling just short of a whole number
    // does not lose one.
    void RunSeconds(float s) { RunFrames(static_cast<int>(s * 60 + 0.5f)); }

    Timeline* timeline = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(TimelineTest, ClipsPlayOverTheirSpanAndTheTimelineStopsAtTheEnd) {
    // Spans end between frames (frame n is at n / 60 s), so the frames below are exact.
    AddClip("intro", 0, 0.51f);
    AddClip("drop", 0.51f, 0.5f);
    timeline->Play();
    // At the start the clip ahead is paused (its waiting state) and the first one plays.
    EXPECT_EQ(log, (Log{"intro:play@0", "drop:pause@0"}));
    log.clear();
    RunSeconds(1.5f);
    // Frame 31 is the first past 0.51 s: one clip hands over to the next in that frame.
    EXPECT_EQ(log, (Log{"intro:pause@31", "drop:play@31", "drop:pause@61"}));
    EXPECT_FALSE(timeline->isPlaying());
    // The playhead stops at the end of the last clip, 0.51 + 0.5, although 1.5 seconds were run.
    EXPECT_FLOAT_EQ(timeline->time(), 1.01f);
    EXPECT_FLOAT_EQ(timeline->duration(), 1.01f);
}

TEST_F(TimelineTest, PausingHoldsThePlayheadAndResumingPlaysTheClipAgain) {
    AddClip("drop", 0.26f, 1.0f);
    timeline->Play();
    RunSeconds(0.5f);
    timeline->Pause();
    const float heldAt = timeline->time();
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(timeline->time(), heldAt);
    timeline->Play();
    // The clip starts at 0.26 s, or frame 15.6, so it first plays on 16. The pause at 30 holds for
    // 60 frames, and resuming inside the clip plays it again at 90.
    EXPECT_EQ(log, (Log{"drop:pause@0", "drop:play@16", "drop:pause@30", "drop:play@90"}));

    // Stop puts the playhead back, and the game's time scale slows the playhead.
    timeline->Stop();
    EXPECT_FLOAT_EQ(timeline->time(), 0.0f);
    Time::setTimeScale(0.5f);
    timeline->Play();
    RunSeconds(1.0f);
    EXPECT_NEAR(timeline->time(), 0.5f, 0.01f);
    Time::setTimeScale(0);
    RunSeconds(1.0f);
    EXPECT_NEAR(timeline->time(), 0.5f, 0.01f);
    Time::setTimeScale(1);
}

TEST_F(TimelineTest, AClipShorterThanAFrameStillPlaysAndPauses) {
    AddClip("blink", 0.11f, 0.001f);
    timeline->Play();
    RunSeconds(0.5f);
    // The span lies between frames 6 and 7 (6.6 to 6.66), so no frame lands inside it and both
    // calls must come on frame 7.
    EXPECT_EQ(log, (Log{"blink:pause@0", "blink:play@7", "blink:pause@7"}));
}

TEST_F(TimelineTest, LoopingStartsOverAndDisablingPauses) {
    AddClip("a", 0, 0.51f);
    AddClip("b", 0.51f, 0.51f);
    timeline->loop = true;
    timeline->Play();
    RunSeconds(1.25f);
    EXPECT_TRUE(timeline->isPlaying());
    // One pass lasts 1.02 s, and 75 frames are 1.25 s, which leaves 0.23 s in the second pass.
    EXPECT_NEAR(timeline->time(), 0.23f, 0.01f);
    EXPECT_EQ(log, (Log{"a:play@0", "b:pause@0", "a:pause@31", "b:play@31", "b:pause@62", "a:play@62"}));

    log.clear();
    timeline->setEnabled(false);
    // Only the clip that was playing is paused; the waiting one gets no second call.
    EXPECT_EQ(log, (Log{"a:pause@75"}));
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, PlayOnEnableStartsFromTheBeginningEachTime) {
    auto* obj = CreateObject("cutscene");
    obj->SetActive(false);
    Timeline* t = nullptr;
    {
        LifecycleBatch batch;
        t = obj->AddComponent<Timeline>();
        t->playOnEnable = true;
        t->clips.push_back({"a", 0.51f, 1.0f, std::make_shared<RecordingBehaviour>("a", log)});
    }
    RunSeconds(0.5f);
    EXPECT_TRUE(log.empty());
    obj->SetActive(true);
    RunSeconds(1.0f);
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_FLOAT_EQ(t->time(), 0.0f);
    EXPECT_TRUE(t->isPlaying());
    // Enabled at frame 30, the clip waits 0.51 s and plays at 61. Switching off at 90 pauses it,
    // and switching on again restarts at 0, where the clip is ahead once more and gets its waiting
    // pause.
    EXPECT_EQ(log, (Log{"a:pause@30", "a:play@61", "a:pause@90", "a:pause@90"}));
}

}  // namespace
