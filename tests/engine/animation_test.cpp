/*
 * Checks keyframe animation from a single track up to objects moving in a scene. A track turns a
 * time into a value, a clip groups tracks and can name what is wrong with them, and an Animator
 * advances its own time each frame and writes the sampled values to its object and the children
 * that the tracks name. Enabling an animator puts it back at time 0 and applies that pose at once,
 * without waiting for a frame. It stops writing when it is disabled or when a clip that does not
 * loop has ended.
 */
#include "platform/animation.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Angle in degrees between two orientations.
float AngleBetween(const Quat& a, const Quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them. A
    // quaternion and its negative are the same orientation, hence the absolute value; the cap at 1
    // keeps a rounding error from making acos return NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST(AnimationTrackTest, SamplesKeysExactlyAndEasesBetweenThem) {
    // A key's ease shapes the stretch from that key to the next, so InQuad on the second key
    // governs 1 s to 2 s: half way, y is 4 * 0.5 * 0.5 = 1. The last key needs none.
    AnimationTrack track{
        "",
        AnimatedProperty::Position,
        {{0.0f, {0, 0, 0}, Ease::Linear}, {1.0f, {10, 0, 0}, Ease::InQuad}, {2.0f, {10, 4, 0}}}};
    struct Case {
        float time;
        Vec3 expected;
    } cases[] = {
        {-1.0f, {0, 0, 0}},                      // before the first key: the first value
        {0.0f, {0, 0, 0}},  {0.5f, {5, 0, 0}},   // linear half way
        {1.0f, {10, 0, 0}}, {1.5f, {10, 1, 0}},  // InQuad half way: a quarter of the way
        {2.0f, {10, 4, 0}}, {3.0f, {10, 4, 0}},  // after the last key: the last value
    };
    for (const auto& c : cases) {
        const Vec3 v = track.SampleValue(c.time);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.time;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.time;
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << c.time;
    }
}

TEST(AnimationTrackTest, RotationTurnsTheShortWayAndEulerAnglesTurnAsWritten) {
    const std::vector<AnimationKey> keys{{0.0f, {0, 0, 170}}, {1.0f, {0, 0, -170}}};
    const AnimationTrack shortest{"", AnimatedProperty::Rotation, keys};
    const AnimationTrack asWritten{"", AnimatedProperty::EulerAngles, keys};
    // 20 degrees through 180, or 340 degrees back through 0.
    EXPECT_LT(AngleBetween(shortest.SampleRotation(0.5f), QuatFromEuler({0, 0, 180})), 0.1f);
    // Each written angle is blended as a plain number, and half way between 170 and -170 is 0.
    EXPECT_LT(AngleBetween(asWritten.SampleRotation(0.5f), QuatFromEuler({0, 0, 0})), 0.1f);
    EXPECT_LT(AngleBetween(shortest.SampleRotation(1.0f), QuatFromEuler({0, 0, -170})), 0.1f);

    // A spin written as 0 to 360 goes all the way round.
    const AnimationTrack spin{"", AnimatedProperty::EulerAngles, {{0.0f, {0, 0, 0}}, {1.0f, {0, 360, 0}}}};
    // As a Rotation track this would not move, because 0 and 360 degrees are one orientation.
    EXPECT_LT(AngleBetween(spin.SampleRotation(0.5f), QuatFromEuler({0, 180, 0})), 0.1f);
}

TEST(AnimationClipTest, ProblemNamesTheTrackKeyAndWhatIsWrong) {
    // Puts a good track in front of the one under test, so a message has to find the right index,
    // tracks[1], and not just the first.
    auto clip = [](float length, std::vector<AnimationKey> keys) {
        AnimationClip c;
        c.name = "c";
        c.length = length;
        c.tracks.push_back({"", AnimatedProperty::Position, {{0.0f, {0, 0, 0}}}});
        c.tracks.push_back({"", AnimatedProperty::Scale, std::move(keys)});
        return c;
    };
    // Key times must strictly increase, so an equal time is refused like an earlier one. A key
    // exactly at the clip's length is still allowed, as the first case shows with 1 s in a clip of
    // 1 s.
    struct Case {
        AnimationClip clip;
        const char* problem;
    } cases[] = {
        {clip(1, {{0.0f, {1, 1, 1}}, {1.0f, {2, 2, 2}}}), ""},
        {clip(0, {{0.0f, {1, 1, 1}}}), "length must be a positive number"},
        {clip(1, {}), "tracks[1]: has no keys"},
        {clip(1, {{0.5f, {1, 1, 1}}, {0.2f, {2, 2, 2}}}), "tracks[1] keys[1]: time 0.2 does not come after"},
        {clip(1, {{0.5f, {1, 1, 1}}, {0.5f, {2, 2, 2}}}), "tracks[1] keys[1]: time 0.5 does not come after"},
        {clip(1, {{0.0f, {1, 1, 1}}, {1.5f, {2, 2, 2}}}),
         "tracks[1] keys[1]: time 1.5 is past the clip's length 1"},
        {clip(1, {{-0.1f, {1, 1, 1}}}), "tracks[1] keys[0]: time must be a number of seconds from 0"},
    };
    for (const auto& c : cases) {
        const std::string problem = c.clip.Problem();
        // A good clip needs an exact comparison, because a search for empty text succeeds in any
        // message.
        if (std::string(c.problem).empty())
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.problem << " -> " << problem;
    }
    AnimationClip empty;
    // A valid length leaves the missing tracks as the only problem to report.
    empty.length = 1;
    EXPECT_EQ(empty.Problem(), "has no tracks");
}

class AnimatorTest : public EngineTest {
protected:
    static constexpr int kFps = 60;  // the headless backend's fixed frame

    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::Register("A", [](Scene&) {});
        SceneManager::LoadScene("A");
        // Keeps everything above Info, so a test can require silence. The observer captures this
        // fixture and is removed in TearDown.
        logId = Log::AddObserver([this](LogLevel level, const std::string& m) {
            if (level != LogLevel::Info) logged.push_back(m);
        });
    }
    void TearDown() override {
        Log::RemoveObserver(logId);
        EngineTest::TearDown();
    }
    void RunSeconds(float s) { RunFrames(static_cast<int>(s * kFps + 0.5f)); }

    // x goes from 0 to 10 over one second.
    static std::shared_ptr<AnimationClip> Slide(bool loop) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "slide";
        clip->length = 1;
        clip->loop = loop;
        // The empty path means the animator's own object. Each call builds a new clip, so a test
        // may add tracks to it without touching another's.
        clip->tracks.push_back({"", AnimatedProperty::Position, {{0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}}});
        return clip;
    }
    Animator* MakeAnimator(std::shared_ptr<AnimationClip> clip, bool enabled = true) {
        // Stays open until the function returns, so the clip and the enabled state are set before
        // the animator comes to life.
        LifecycleBatch batch;
        obj = CreateObject("animated");
        auto* a = obj->AddComponent<Animator>();
        a->clip = std::move(clip);
        a->setEnabled(enabled);
        return a;
    }
    // Reads the object made last. A test that needs an earlier one has to keep its own pointer.
    float X() const { return obj->transform()->localPosition().x; }

    GameObject* obj = nullptr;
    std::vector<std::string> logged;
    int logId = 0;
};

TEST_F(AnimatorTest, PlaysOwnAndChildTracksFromTheStartOnGameTime) {
    auto clip = Slide(false);
    // Paths start below the animated object and use a slash for each level down. Half way, the
    // hand's scale is 2 and the arm has turned 45 degrees.
    clip->tracks.push_back({"Arm/Hand", AnimatedProperty::Scale, {{0.0f, {1, 1, 1}}, {1.0f, {3, 3, 3}}}});
    clip->tracks.push_back({"Arm", AnimatedProperty::Rotation, {{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}}});
    Transform* arm = nullptr;
    Transform* hand = nullptr;
    {
        // Arm and Hand must exist before the animator starts, since its tracks look for them by
        // path.
        LifecycleBatch batch;
        obj = CreateObject("animated");
        obj->transform()->setLocalPosition({4, 4, 4});  // its resting pose, replaced at once
        arm = obj->CreateChild("Arm")->transform();
        hand = arm->gameObject()->CreateChild("Hand")->transform();
        obj->AddComponent<Animator>()->clip = clip;
    }
    EXPECT_NEAR(X(), 0, 1e-5f) << "the first pose is applied when it is enabled";
    RunSeconds(0.5f);
    EXPECT_NEAR(X(), 5, 0.01f);
    EXPECT_NEAR(hand->localScale().x, 2, 0.01f);
    EXPECT_LT(AngleBetween(arm->localRotation(), QuatFromEuler({0, 45, 0})), 0.5f);
    EXPECT_TRUE(logged.empty());
}

TEST_F(AnimatorTest, HoldsTheLastPoseAtTheEndUnlessItLoops) {
    auto* once = MakeAnimator(Slide(false));
    RunSeconds(1.5f);
    EXPECT_TRUE(once->finished());
    // 1.5 s were run, but the time stops at the clip's length.
    EXPECT_FLOAT_EQ(once->time(), 1.0f);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    // Finished: it no longer writes the pose, so something else may move the object.
    obj->transform()->setLocalPosition({-1, 0, 0});
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(X(), -1.0f);

    GameObject* first = obj;
    auto* looping = MakeAnimator(Slide(true));
    RunSeconds(1.25f);
    EXPECT_FALSE(looping->finished());
    // 1.25 s wraps around the length of 1 s to 0.25 s, which puts x at 2.5.
    EXPECT_NEAR(looping->time(), 0.25f, 0.01f);
    EXPECT_NEAR(X(), 2.5f, 0.1f);
    EXPECT_FLOAT_EQ(first->transform()->localPosition().x, -1.0f);
}

TEST_F(AnimatorTest, FollowsTheTimeScaleAndItsOwnSpeed) {
    // Half a second moves x by 10 * 0.5 * time scale * speed, so 0.5 and 0.5 give 1.25, and a
    // speed of 2 just reaches the end at 10.
    struct Case {
        float timeScale;
        float speed;
        float expectedX;  // after half a second of frames
    } cases[] = {{1, 1, 5}, {0.5f, 1, 2.5f}, {0, 1, 0}, {1, 2, 10}, {0.5f, 0.5f, 1.25f}};
    for (const auto& c : cases) {
        Time::setTimeScale(c.timeScale);
        auto* a = MakeAnimator(Slide(false));
        a->speed = c.speed;
        RunSeconds(0.5f);
        EXPECT_NEAR(X(), c.expectedX, 0.05f) << "time scale " << c.timeScale << ", speed " << c.speed;
    }
    // The scale is global and would slow or stop the tests that follow.
    Time::setTimeScale(1);
}

TEST_F(AnimatorTest, DisabledItStandsStillAndEnabledAgainItStartsOver) {
    auto* a = MakeAnimator(Slide(false), false);
    obj->transform()->setLocalPosition({7, 0, 0});
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(X(), 7.0f) << "created disabled: the object keeps its pose";
    EXPECT_FLOAT_EQ(a->time(), 0.0f);

    a->setEnabled(true);
    // No frame has run since enabling, so the first pose must already have replaced the 7.
    EXPECT_FLOAT_EQ(X(), 0.0f);
    RunSeconds(0.5f);
    a->setEnabled(false);
    const float stoppedAt = X();
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(X(), stoppedAt);
    // The time stays at 0.5 s while disabled; it is enabling, not disabling, that sets it back to
    // 0.
    EXPECT_NEAR(a->time(), 0.5f, 0.01f);

    a->setEnabled(true);
    EXPECT_FLOAT_EQ(a->time(), 0.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(AnimatorTest, ATrackWhoseObjectIsMissingIsReportedAndTheOthersPlay) {
    auto clip = Slide(false);
    // Placed first, so the lost track comes before the good one and must not keep it from playing.
    clip->tracks.insert(clip->tracks.begin(),
                        {"Nowhere/Hand", AnimatedProperty::Scale, {{0.0f, {2, 2, 2}}, {1.0f, {3, 3, 3}}}});
    MakeAnimator(clip);
    RunSeconds(0.5f);
    EXPECT_NEAR(X(), 5, 0.01f);
    // About 30 frames have run, yet the missing object is reported once and not on every frame.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("clip \"slide\" animates \"Nowhere/Hand\""), std::string::npos) << logged[0];
}

TEST_F(AnimatorTest, CopiedObjectsPlayTheirOwnAnimation) {
    auto* a = MakeAnimator(Slide(false), false);
    GameObject* copy = Instantiate(obj);
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    // The copy shares the clip itself but has its own enabled state and time, so starting it
    // leaves the source at x = 0.
    EXPECT_EQ(copied->clip, a->clip);
    EXPECT_FALSE(copied->enabled());
    copied->setEnabled(true);
    RunSeconds(0.5f);
    EXPECT_NEAR(copy->transform()->localPosition().x, 5, 0.01f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

}  // namespace
