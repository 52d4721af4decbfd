// The track's sway: where each swing's target is drawn from, the swings themselves, and the bend
// facility's offset.
#include <gtest/gtest.h>

#include "levels/environment/curved_world_controller.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

namespace {
CurvedWorldValues Range(float min, float max) {
    CurvedWorldValues v;
    v.min = min;
    v.max = max;
    v.durationRange = {1, 2};
    v.delayRange = {0, 0.5f};
    return v;
}
}  // namespace

TEST(CurvedWorldValuesTest, TheBendSwingsToAlternateSides) {
    const CurvedWorldValues v = Range(-0.3f, 0.4f);
    // Starting straight, then each drawn target in turn.
    struct Step {
        float current;
        engine::Vec2 from;
    } steps[] = {{0.0f, {0, 0.4f}}, {0.0f, {0, 0.4f}}, {0.25f, {-0.3f, 0}}, {-0.3f, {0, 0.4f}}};
    for (const Step& s : steps) {
        EXPECT_EQ(v.TargetRange(s.current), s.from) << "after a target of " << s.current;
        // Through a signed whole number: a negative float cast straight to unsigned is undefined.
        engine::Random::InitState(static_cast<uint64_t>(static_cast<int64_t>(s.current * 100 + 7)));
        for (int i = 0; i < 50; ++i) {
            const auto swing = v.GetRandomValue(s.current);
            EXPECT_GE(swing.target, s.from.x);
            EXPECT_LE(swing.target, s.from.y);
            EXPECT_GE(swing.duration, 1.0f);
            EXPECT_LE(swing.duration, 2.0f);
            EXPECT_GE(swing.delay, 0.0f);
            EXPECT_LE(swing.delay, 0.5f);
            EXPECT_EQ(swing.ease, engine::Ease::Linear) << "no ease options: linear";
        }
    }
}

TEST(WorldBendTest, TheOffsetGrowsWithTheSquareOfTheDistanceAheadOfThePivot) {
    engine::WorldBend bend;
    bend.amount = 0.25f;
    bend.pivot = {0, 3, 100};
    EXPECT_FLOAT_EQ(bend.OffsetAt(90), 0);  // behind the pivot nothing moves
    EXPECT_FLOAT_EQ(bend.OffsetAt(100), 0);
    EXPECT_FLOAT_EQ(bend.OffsetAt(110), 0.25f);
    EXPECT_FLOAT_EQ(bend.OffsetAt(130), 2.25f);  // about one lane at 30 units
    bend.amount = -0.25f;
    EXPECT_FLOAT_EQ(bend.OffsetAt(130), -2.25f);
}

namespace {
class BendLoopTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::Register("Bend", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Bend");
        engine::Random::InitState(3);
    }
    CurvedWorld_TrevikController* Make(const CurvedWorldValues& values) {
        engine::LifecycleBatch batch;
        auto* c = engine::CreateObject("CurveWorld")->AddComponent<CurvedWorld_TrevikController>();
        c->curveValues_X = values;
        c->bend = &bend;
        return c;
    }
    engine::WorldBend bend;
};
}  // namespace

TEST_F(BendLoopTest, SwingsReachTheirTargetsAndAlternate) {
    CurvedWorldValues v = Range(-0.3f, 0.4f);
    v.durationRange = {0.5f, 0.5f};
    v.delayRange = {0.25f, 0.25f};
    auto* c = Make(v);
    RunFrames(1);
    const float first = c->desiredCurveX;
    EXPECT_GE(first, 0.0f);
    // 0.25 s of pause and 0.5 s of swing: at 0.8 s the first target is reached and the next drawn.
    RunFrames(48);
    EXPECT_FLOAT_EQ(bend.amount, first);
    EXPECT_LE(c->desiredCurveX, 0.0f);
    for (int i = 0; i < 600; ++i) {
        RunFrames(1);
        EXPECT_GE(bend.amount, -0.3f);
        EXPECT_LE(bend.amount, 0.4f);
    }
    // Gone with its set-up: the track is straight again.
    engine::Destroy(c->gameObject());
    RunFrames(1);
    EXPECT_EQ(bend.amount, 0.0f);
}

TEST_F(BendLoopTest, ASwingOfNoPauseAndNoTimeTakesAFrame) {
    CurvedWorldValues v = Range(-0.3f, 0.4f);
    v.durationRange = {0, 0};
    v.delayRange = {0, 0};
    auto* c = Make(v);
    RunFrames(1);
    // Each frame finishes one swing and draws the next, which lies on the other side.
    for (int frame = 0; frame < 10; ++frame) {
        const float target = c->desiredCurveX;
        RunFrames(1);
        EXPECT_FLOAT_EQ(bend.amount, target);
        EXPECT_NE(c->desiredCurveX > 0, target > 0) << "frame " << frame;
    }
}
