/*
 * Checks easing curves, single tweens and sequences, mostly by ticking the tween system by hand
 * with fixed steps and comparing the values written and the callbacks fired. A few tests run
 * engine frames instead, where the time scale or the destruction of objects matters. The fixture
 * holds the value being animated, an event log and counters that the callbacks write to. Global
 * new and delete are replaced so that a test can switch on a counter around a stretch of ticks and
 * see whether the heap was used. Landing on a target is generally compared exactly, because a
 * finished tween must leave no rounding behind.
 */
#include "platform/tween.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

using namespace engine;

// Counts heap allocations while enabled, to check that ticking allocates nothing. Not under the
// address sanitizer, which brings its own allocator.
#if defined(__SANITIZE_ADDRESS__)
#define TW_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef TW_COUNTS_ALLOCATIONS
// It must end up defined as 0 or 1 in each build, since the tests also use it in ordinary if
// statements and not only in the preprocessor.
#define TW_COUNTS_ALLOCATIONS 1
#endif

namespace {
// Operator new can run on other threads and before main, so the flag and the counter are atomic
// and have constant starting values.
std::atomic<bool> g_countAllocations{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Out of line, so the compiler never pairs an inlined free with a new.
#if TW_COUNTS_ALLOCATIONS
[[gnu::noinline]] void* operator new(std::size_t size) {
    // Relaxed order is enough, as only the total matters and no other data is published through
    // the counter.
    if (g_countAllocations.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    // Memory from the operator new above comes from malloc, so it has to go back through free.
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace {

class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::Register("T", [](Scene&) {});
        SceneManager::LoadScene("T");
    }
    // Fixed steps on both clocks.
    static void Step(float dt, int times = 1) {
        // Both clocks get the same step, so a tween advances alike whether it follows game time or
        // real time, and no engine frame is run.
        for (int i = 0; i < times; ++i) Tweens::Tick(dt, dt);
    }
    // A float tween from 0 to `to` that writes into `value`.
    Tween FloatTween(float to, float duration) {
        // The lambdas reach the fixture through this, so such a tween must not be ticked after the
        // test ends. Linear easing makes the expected values simple fractions of the distance.
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    void Log(const std::string& s) { events.push_back(s); }

    float value = 0;
    std::vector<std::string> events;
    int kills = 0;
    int completes = 0;
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop relies on Linear and InOutBounce being the first and last curves, with no gaps
    // between them.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        // The ends are compared without tolerance, since a tween landing exactly on its target
        // depends on a clean 0 and 1.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << e;
        // Outside [0, 1] the ends hold.
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << e;
    }
}

TEST(EaseTest, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values can be worked by hand: InOutCubic at 0.75 is 1 - 0.5^3 / 2 = 0.9375, and InExpo
    // at 0.5 is 2^-5 = 0.03125. InBounce at 0.5 is one minus OutBounce there, 1 - 0.765625.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},      {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutExpo, 0.5f, 0.5f},      {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::OutCirc, 0.5f, 0.8660254f},  {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::OutQuart, 0.5f, 0.9375f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, BackAndElasticOvershootOne) {
    for (Ease e : {Ease::OutBack, Ease::OutElastic}) {
        float peak = 0;
        // The overshoot lies somewhere inside the curve, so it is searched for over 101 samples
        // rather than read at one point.
        for (int i = 0; i <= 100; ++i) peak = std::max(peak, EaseValue(e, i / 100.0f));
        EXPECT_GT(peak, 1.05f) << static_cast<int>(e);
    }
    // A larger overshoot goes further.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.6f, 3.0f), EaseValue(Ease::OutBack, 0.6f));
}

TEST(EaseTest, CustomCurves) {
    const EaseCurve tent = EaseCurve::Linear({{1, 0}, {0, 0}, {0.5f, 1}});  // any order
    EXPECT_FLOAT_EQ(tent.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(tent.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(tent.Evaluate(0.75f), 0.5f);
    // Outside the keys the nearest end key holds, and both ends of this curve are 0.
    EXPECT_FLOAT_EQ(tent.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(tent.Evaluate(2.0f), 0.0f);
    // Flat tangents at both ends: smoothstep.
    const EaseCurve smooth({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    // Smoothstep is 3t^2 - 2t^3, which at 0.25 gives 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);
}

TEST_F(TweenTest, FloatReachesItsTargetExactlyAndGoesAway) {
    value = 0.1f;
    Tween t = FloatTween(0.7f, 0.5f).OnComplete([this] { ++completes; }).OnKill([this] { ++kills; });
    EXPECT_EQ(Tweens::Count(), 1);
    Step(0.25f);
    // Half of the way from 0.1 to 0.7. The start comes from the getter and not from zero.
    EXPECT_FLOAT_EQ(value, 0.4f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPlaying());
    // This brings the total to 0.55 s, past the 0.5 s duration, so the surplus must be dropped and
    // the value set to the target itself.
    Step(0.3f);
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(completes, 1);
    // Finishing by itself counts as a kill too, so OnKill runs after a normal end and not only
    // after Kill().
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::Count(), 0);
    Step(1.0f);
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, PositionTweenLandsOnTargetOverEngineFrames) {
    GameObject* obj = CreateObject("mover");
    obj->transform()->setPosition({1, 1, 1});
    const Vec3 target{1.1f, 2.3f, -7.7f};
    Tween t = Tweens::Move(obj->transform(), target, 0.5f).SetEase(Ease::OutBack);
    // The tween needs about 30 frames; the limit of 120 keeps the test from hanging if it never
    // ends. OutBack goes past the target on the way, which makes the exact landing below a
    // stronger check.
    for (int i = 0; i < 120 && t.IsActive(); ++i) RunFrames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(obj->transform()->position(), target);
}

TEST_F(TweenTest, TransformTweensOfEachKind) {
    Transform* tr = CreateObject("o")->transform();
    Tweens::LocalMoveY(tr, 4.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(tr, 3.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Rotate(tr, {0, 90, 0}, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(tr->localPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(tr->localScale().x, 2.0f);
    Step(0.5f);
    EXPECT_EQ(tr->localPosition(), Vec3(0, 4, 0));
    EXPECT_EQ(tr->localScale(), Vec3(3.0f));
    // A quarter turn about y carries forward from +z to +x. The tolerance covers the rounding in
    // quaternion arithmetic.
    const Vec3 fwd = tr->rotation() * kForward;
    EXPECT_NEAR(fwd.x, 1.0f, 1e-5f);
    EXPECT_NEAR(fwd.z, 0.0f, 1e-5f);
}

TEST_F(TweenTest, RotationBeyond360SpinsWhileFastTakesTheShortWay) {
    Transform* spin = CreateObject("spin")->transform();
    Transform* fast = CreateObject("fast")->transform();
    Tweens::Rotate(spin, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Tweens::Rotate(fast, {0, 360, 0}, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    // With FastBeyond360 the angle itself is animated, so half the time gives 180 degrees and
    // forward points backwards. The default mode compares orientations, and 360 degrees is no
    // change.
    const Vec3 spun = spin->rotation() * kForward;
    EXPECT_NEAR(spun.z, -1.0f, 1e-5f);  // half way round
    const Vec3 still = fast->rotation() * kForward;
    EXPECT_NEAR(still.z, 1.0f, 1e-5f);  // 360 is where it already is
    Step(0.5f);
    EXPECT_NEAR((spin->rotation() * kForward).z, 1.0f, 1e-5f);
}

TEST_F(TweenTest, RelativeAndFrom) {
    Transform* tr = CreateObject("o")->transform();
    tr->setPosition({1, 1, 1});
    tr->setLocalScale(Vec3(2.0f));
    // The end is the start plus the given offset, here (1, 1, 1) + (0, 1, 0).
    Tweens::Move(tr, {0, 1, 0}, 1.0f).SetRelative();
    // From() swaps the ends: the scale jumps to 0 and plays back to the 2 it had, so half way it
    // is 1.
    Tween pop = Tweens::Scale(tr, 0.0f, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_EQ(tr->localScale(), Vec3(0.0f));  // applied at once, before any tick
    Step(0.5f);
    EXPECT_FLOAT_EQ(tr->localScale().x, 1.0f);
    Step(0.5f);
    EXPECT_EQ(tr->position(), Vec3(1, 2, 1));
    EXPECT_EQ(tr->localScale(), Vec3(2.0f));
    EXPECT_FALSE(pop.IsActive());
}

TEST_F(TweenTest, ColourAndAlphaOfARenderer) {
    auto* r = CreateObject("r")->AddComponent<PrimitiveRenderer>(Shape::Box, Color(1, 0, 0, 1));
    Tweens::ToColor(r, Color(0, 0, 1, 1), 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(r->color.r, 0.5f);
    EXPECT_FLOAT_EQ(r->color.b, 0.5f);
    Step(0.5f);
    EXPECT_EQ(r->color, Color(0, 0, 1, 1));
    Tweens::Fade(r, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_FLOAT_EQ(r->color.a, 0.75f);
    EXPECT_EQ(r->color.b, 1.0f);  // only alpha moves
    // The fade was given no explicit link or target, but the renderer it works on can still be
    // used to look it up.
    EXPECT_TRUE(Tweens::IsTweening(r));
}

TEST_F(TweenTest, FadeThroughGetterKeepsOtherChannels) {
    Color c(0.2f, 0.4f, 0.6f, 1.0f);
    Tweens::Fade([&] { return c; }, [&](Color v) { c = v; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    // The fade has to read the colour afresh on each tick and replace only its alpha. Writing back
    // a colour saved at the start would undo this change.
    c.r = 0.9f;  // someone else changes the colour mid-fade
    Step(0.5f);
    EXPECT_EQ(c, Color(0.9f, 0.4f, 0.6f, 0.0f));
}

TEST_F(TweenTest, GameTimeFreezesAtTimeScaleZeroRealTimeDoesNot) {
    float game = 0, real = 0;
    Tweens::To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween realTween = Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetUpdate(true);
    RunFrames(6);  // 0.1 s
    const float before = game;
    EXPECT_NEAR(before, 0.1f, 1e-4f);
    Time::setTimeScale(0);
    // Real time goes on while the game clock stands still: 6 + 30 frames make 0.6 s.
    RunFrames(30);
    EXPECT_EQ(game, before);
    EXPECT_NEAR(real, 0.6f, 1e-4f);
    Time::setTimeScale(0.5f);
    // At half scale 30 frames add 0.25 s of game time. The real clock reaches 1.1 s, so that tween
    // has ended and holds its target.
    RunFrames(30);
    EXPECT_NEAR(game, before + 0.25f, 1e-4f);
    EXPECT_NEAR(real, 1.0f, 1e-6f);
    EXPECT_FALSE(realTween.IsActive());
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenItEnds) {
    Tween t = FloatTween(10.0f, 1.0f).SetDelay(0.5f).OnStart([this] { Log("start"); });
    Step(0.25f);
    EXPECT_EQ(value, 0.0f);
    value = 4.0f;  // changed during the delay: the tween starts from here
    Step(0.25f);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    Step(0.5f);
    // Half way from the 4 found when the delay ended to 10. A start read at creation would have
    // given 5.
    EXPECT_FLOAT_EQ(value, 7.0f);
    // Elapsed time includes the delay: 0.5 s of waiting and 0.5 s of playing.
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.0f);
    Step(0.5f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct Case {
        int loops;
        LoopType type;
        float time;  // in one tick
        float expected;
        bool active;
        int completedLoops;
    };
    // One large tick must give what many small ones would. After 101.5 s the yoyo has done 101
    // loops and is half way through a backward one, so the value is 5. Three yoyo loops end at the
    // far end, 10, and two end back at 0.
    const Case cases[] = {
        {3, LoopType::Restart, 0.25f, 2.5f, true, 0},  {3, LoopType::Restart, 1.25f, 2.5f, true, 1},
        {3, LoopType::Restart, 3.0f, 10.0f, false, 3}, {2, LoopType::Yoyo, 0.25f, 2.5f, true, 0},
        {2, LoopType::Yoyo, 1.25f, 7.5f, true, 1},     {2, LoopType::Yoyo, 2.0f, 0.0f, false, 2},
        {3, LoopType::Yoyo, 5.0f, 10.0f, false, 3},    {-1, LoopType::Yoyo, 101.5f, 5.0f, true, 101},
        {-1, LoopType::Restart, 7.75f, 7.5f, true, 7},
    };
    for (const auto& c : cases) {
        value = 0;
        int steps = 0;
        // OnStepComplete must run once for each loop passed, even when a single tick passes
        // several.
        Tween t = FloatTween(10.0f, 1.0f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        Step(c.time);
        SCOPED_TRACE(testing::Message()
                     << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart") << " at " << c.time);
        EXPECT_FLOAT_EQ(value, c.expected);
        EXPECT_EQ(t.IsActive(), c.active);
        EXPECT_EQ(steps, c.completedLoops);
        if (c.active) {
            EXPECT_EQ(t.CompletedLoops(), c.completedLoops);
        }
        // Cases that are still running, the endless ones included, would otherwise go on writing
        // to the value in the next case.
        t.Kill();
    }
}

TEST_F(TweenTest, YoyoStepByStepComesBackThroughTheMiddle) {
    std::vector<float> seen;
    FloatTween(4.0f, 1.0f).SetLoops(2, LoopType::Yoyo).OnUpdate([&] { seen.push_back(value); });
    Step(0.5f, 4);
    // OnUpdate runs after the setter, so it sees the new value. The turning point shows as 4,
    // since a tick landing exactly on a loop's end gives that end.
    EXPECT_EQ(seen, (std::vector<float>{2, 4, 2, 0}));
}

TEST_F(TweenTest, PauseKillAndComplete) {
    Tween t = FloatTween(1.0f, 1.0f).OnComplete([this] { ++completes; }).OnKill([this] { ++kills; });
    Step(0.25f);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // The paused second is not made up later: after Play the next quarter second moves the value
    // from 0.25 to 0.5.
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    // Kill runs OnKill but neither OnComplete nor a jump to the target.
    EXPECT_FLOAT_EQ(value, 0.5f);  // left where it was

    Tween c = FloatTween(3.0f, 1.0f).OnComplete([this] { ++completes; }).OnKill([this] { ++kills; });
    c.Complete();
    EXPECT_EQ(value, 3.0f);  // completes even before its first tick
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(c.IsActive());
    c.Complete();  // a dead handle does nothing
    c.Kill();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 2);
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    Tween t = FloatTween(10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([this] { ++completes; });
    Step(1.25f);  // on the way back
    t.Complete();
    // An endless tween has no final end, so Complete goes to the end of the loop it is in. That
    // loop runs backwards, and its end is 0.
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
    Transform* a = CreateObject("a")->transform();
    Transform* b = CreateObject("b")->transform();
    Tweens::Move(a, {1, 0, 0}, 1.0f);
    Tweens::Scale(a, 2.0f, 1.0f).OnKill([this] { ++kills; });
    Tweens::Move(b, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // Passing true finishes the tweens before they go, so both properties are at their targets
    // without a tick, and the result is the number of tweens killed.
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(a->position(), Vec3(1, 0, 0));
    EXPECT_EQ(a->localScale(), Vec3(2.0f));
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b));
    Tweens::KillAll();
    EXPECT_EQ(Tweens::Count(), 0);
    Step(1.0f);
    // KillAll leaves things where they are, and this object had not been ticked.
    EXPECT_EQ(b->position(), Vec3(0.0f));
}

TEST_F(TweenTest, DestroyedLinkStopsSilently) {
    GameObject* obj = CreateObject("doomed");
    auto* r = obj->AddComponent<PrimitiveRenderer>();
    GameObject* other = CreateObject("other");
    auto* otherRenderer = other->AddComponent<PrimitiveRenderer>();
    Tween move = Tweens::Move(obj->transform(), {5, 0, 0}, 1.0f).OnComplete([this] { ++completes; });
    Tween fade = Tweens::Fade(r, 0.0f, 1.0f).OnKill([this] { ++kills; });
    // A float tween has only its lambdas and no object to watch, so it needs SetLink. The move and
    // the fade above follow their own transform and renderer.
    Tween linked = FloatTween(1.0f, 1.0f).SetLink(Ref<GameObject>(obj)).OnKill([this] { ++kills; });
    Tween byComponent =
        FloatTween(1.0f, 1.0f).SetLink(Ref<Component>(otherRenderer)).OnKill([this] { ++kills; });
    RunFrames(1);
    Destroy(obj);
    Destroy(otherRenderer);  // the component only: its object lives on
    RunFrames(2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(byComponent.IsActive());
    EXPECT_EQ(completes, 0);
    // Unlike Kill(), losing the object runs no callback, since a callback might use what has just
    // been destroyed.
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, TweensCreatedDuringATickStartOnTheNext) {
    float second = 0;
    Tween created;
    FloatTween(1.0f, 0.5f).OnComplete([&] {
        created = Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f)
                      .SetEase(Ease::Linear);
    });
    Step(0.5f);
    EXPECT_TRUE(created.IsActive());
    // The tick that created the tween must not advance it too; its first progress comes with the
    // next step.
    EXPECT_EQ(second, 0.0f);
    EXPECT_EQ(Tweens::Count(), 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST_F(TweenTest, CallbacksMayKillTweensMidTick) {
    float other = 0;
    Tween victim;
    Tween self;
    // The lambda holds both handles by reference. They are still unset here, which works because
    // the callback first runs in the Step below, after both have been assigned.
    self = FloatTween(1.0f, 1.0f).OnUpdate([&] {
        victim.Kill();
        self.Kill();
    });
    victim = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    // A zero delay fires within the first tick, before the tween created on the next line has its
    // turn.
    Tweens::DelayedCall(0.0f, [] { Tweens::KillAll(); });
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    Step(0.1f);
    EXPECT_EQ(other, 0.0f);  // both killed before their turn
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(Tweens::Count(), 0);
    // One more tick with nothing left alive shows that entries killed mid-tick leave nothing
    // behind to run.
    Step(0.1f);
}

TEST_F(TweenTest, DelayedCallFiresOnceOnTheChosenClock) {
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; }).SetUpdate(true);
    // The first argument is game time and the second real time. The game clock gets 0 throughout,
    // so the call can only be driven by the real one.
    Tweens::Tick(0.0f, 0.25f);
    EXPECT_EQ(calls, 0);
    Tweens::Tick(0.0f, 0.25f);
    EXPECT_EQ(calls, 1);
    Tweens::Tick(0.0f, 1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, FloatAndVectorsThroughGetters) {
    std::vector<float> seen;
    Tweens::Float(2.0f, 4.0f, 1.0f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Vec2 anchored{0, 0};
    Tweens::To([&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2(10, -20), 1.0f)
        .SetEase(Ease::InQuad);
    Step(0.5f, 2);
    EXPECT_EQ(seen, (std::vector<float>{3.0f, 4.0f}));
    EXPECT_EQ(anchored, Vec2(10, -20));
}

TEST_F(TweenTest, CustomCurveEase) {
    // A punch: out and back to the start.
    value = 1;
    FloatTween(3.0f, 1.0f).SetEase(EaseCurve::Linear({{0, 0}, {0.5f, 1}, {1, 0}}));
    Step(0.5f);
    // The curve scales the distance from 1 to 3: at its peak of 1 the value is 1 + 2 * 1 = 3, and
    // at its end of 0 it is back at 1. A finished tween therefore lands where its curve ends, not
    // always on its target.
    EXPECT_FLOAT_EQ(value, 3.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

// ---- Sequences ------------------------------------------------------------------------------

TEST_F(TweenTest, SequenceOrdersTweensAndCallbacks) {
    float a = 0, b = 0, c = 0, d = 0;
    // Each tween logs its name with + when it starts and - when it completes, so one list shows
    // how their spans interleave.
    auto make = [&](float& target, const std::string& name) {
        return Tweens::To([&target] { return target; }, [&target](float v) { target = v; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { Log(name + "+"); })
            .OnComplete([this, name] { Log(name + "-"); });
    };
    for (const float step : {0.125f, 10.0f}) {  // fine steps, then everything in one tick
        SCOPED_TRACE(step);
        a = b = c = d = 0;
        events.clear();
        Sequence s = Tweens::NewSequence();
        // A runs from 0 to 1 and the callback sits at 1. B and C share 1 to 2, D is placed at 0.5
        // to 1.5, and the interval moves the end to 2.5.
        s.Append(make(a, "A"))
            .AppendCallback([this] { Log("cb"); })
            .Append(make(b, "B"))
            .Join(make(c, "C"))
            .Insert(0.5f, make(d, "D"))
            .AppendInterval(0.5f)
            .AppendCallback([this] { Log("end"); });
        s.OnComplete([this] { Log("done"); });
        EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
        EXPECT_EQ(Tweens::Count(), 1);  // the sequence, not its content
        // Fine steps need 20 ticks for 2.5 s, so the limit of 40 only stops a sequence that fails
        // to end.
        for (int i = 0; i < 40 && s.IsActive(); ++i) Step(step);
        // The order follows time within the sequence, not the size of the ticks. Entries due at
        // the same moment keep the order in which they were added, as with B and C.
        EXPECT_EQ(events, (std::vector<std::string>{"A+", "D+", "A-", "cb", "B+", "C+", "D-", "B-", "C-",
                                                    "end", "done"}));
        EXPECT_EQ(a, 1.0f);
        EXPECT_EQ(b, 1.0f);
        EXPECT_EQ(d, 1.0f);
        EXPECT_EQ(Tweens::Count(), 0);
    }
}

TEST_F(TweenTest, SequenceChainsTweensOnOneTarget) {
    Transform* tr = CreateObject("o")->transform();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveX(tr, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(tr, 3.0f, 1.0f).SetEase(Ease::Linear));
    // The first move must still be brought to its end, x = 1, before the second reads its start.
    // From there, half of the way to 3 is 2.
    Step(1.5f);  // jumps over the first tween: the second still starts where it ended
    EXPECT_FLOAT_EQ(tr->position().x, 2.0f);
    Step(0.5f);
    EXPECT_EQ(tr->position().x, 3.0f);
}

TEST_F(TweenTest, InsertedEarlierTweenDoesNotOverrideALaterOne) {
    Sequence s = Tweens::NewSequence();
    // The later tween is added first on purpose: starts have to be handled by their time, not by
    // the order of the calls.
    s.Insert(1.0f, FloatTween(5.0f, 1.0f)).Insert(0.0f, FloatTween(1.0f, 1.0f));
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 3.0f);  // 1 -> 5, half way
}

TEST_F(TweenTest, SequenceLoops) {
    struct Case {
        LoopType type;
        float time;
        float expected;
        int callbacks;
    };
    // Content: 0 -> 1 then 1 -> 3, each over 1 s, a callback at 0.5 s.
    const Case cases[] = {
        {LoopType::Restart, 2.5f, 0.5f, 2}, {LoopType::Restart, 4.0f, 3.0f, 2},
        {LoopType::Yoyo, 2.5f, 2.0f, 1},  // callbacks fire going forward only
        {LoopType::Yoyo, 3.75f, 0.25f, 1},  {LoopType::Yoyo, 4.0f, 0.0f, 1},
    };
    for (const auto& c : cases) {
        // Each case is run in small steps and again in one tick, and both must give the same value
        // and number of callbacks. For yoyo at 3.75 the way back has used 1.75 of 2 s, so the
        // content stands at 0.25.
        for (const float step : {0.25f, c.time}) {
            SCOPED_TRACE(testing::Message() << (c.type == LoopType::Yoyo ? "yoyo" : "restart") << " at "
                                            << c.time << " in steps of " << step);
            value = 0;
            int calls = 0;
            Sequence s = Tweens::NewSequence();
            s.Append(FloatTween(1.0f, 1.0f)).Append(FloatTween(3.0f, 1.0f)).InsertCallback(0.5f, [&] {
                ++calls;
            });
            s.SetLoops(2, c.type);
            // The small margin stops rounding in the running sum from causing one tick too many.
            for (float t = 0; t < c.time - 1e-4f; t += step) Step(step);
            EXPECT_FLOAT_EQ(value, c.expected);
            EXPECT_EQ(calls, c.callbacks);
            s.Kill();
        }
    }
}

TEST_F(TweenTest, CallbackAtTheStartFiresOnEveryLoop) {
    int calls = 0;
    Sequence s = Tweens::NewSequence();
    s.AppendCallback([&] { ++calls; }).AppendInterval(1.0f).SetLoops(3);
    // A tick of no length is enough to fire what sits at time 0.
    Step(0.0f);
    EXPECT_EQ(calls, 1);
    Step(0.5f, 6);
    // Six halves make three loops of one second. The callback fires as the second and third loops
    // begin, but the end of the last loop does not count as another beginning.
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, NestedSequencesAndEaseOnASequence) {
    Sequence inner = Tweens::NewSequence();
    inner.Append(FloatTween(2.0f, 1.0f));
    Sequence outer = Tweens::NewSequence();
    outer.AppendInterval(1.0f).Append(inner);
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    outer.SetEase(Ease::InQuad);  // 1.5 s in -> sequence time 2 * 0.75^2 = 1.125
    Step(1.5f);
    // Sequence time 1.125 is 0.125 into the inner sequence, and 0.125 of the way to 2 is 0.25.
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(inner.IsPlaying());
    outer.Pause();
    // The inner sequence has no clock of its own, so its playing state follows the outer one.
    EXPECT_FALSE(inner.IsPlaying());
    outer.Play();
    Step(0.5f);
    EXPECT_EQ(value, 2.0f);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, SequenceContentIsControlledThroughTheSequence) {
    Tween child = FloatTween(1.0f, 1.0f);
    Sequence s = Tweens::NewSequence();
    s.Append(child);
    child.Kill();  // ignored: the sequence plays it
    EXPECT_TRUE(child.IsActive());
    Sequence other = Tweens::NewSequence();
    // The second Append is ignored, since a tween can belong to only one sequence; the other one
    // stays empty, with a duration of 0.
    other.Append(child);  // already in a sequence
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    Step(0.5f);
    s.Append(FloatTween(2.0f, 1.0f));  // started: no more changes
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    s.Kill();
    // The direct Kill was ignored, but killing the sequence takes its content with it.
    EXPECT_FALSE(child.IsActive());
    other.Kill();
}

TEST_F(TweenTest, EndlessTweenInsideASequencePlaysOnce) {
    Sequence s = Tweens::NewSequence();
    // An endless child would leave the sequence without an end, so it counts as one loop. The
    // delay is not part of Duration(), which is why three half-second steps are needed.
    s.Append(FloatTween(1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo)).SetDelay(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Step(0.5f, 3);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceWithADestroyedLinkStops) {
    GameObject* obj = CreateObject("o");
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Move(obj->transform(), {1, 0, 0}, 1.0f))
        .AppendCallback([this] { Log("cb"); })
        .SetLink(Ref<GameObject>(obj));
    RunFrames(1);
    Destroy(obj);
    // Ninety frames are longer than the one-second move, so the callback would have fired by now
    // had the sequence lived on.
    RunFrames(90);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, TickingAllocatesNothingOnceRunning) {
    if (!TW_COUNTS_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the sanitizer";
    Transform* tr = CreateObject("o")->transform();
    auto* r = tr->gameObject()->AddComponent<PrimitiveRenderer>();
    Tweens::Move(tr, {0, 1, 0}, 0.3f).SetLoops(-1, LoopType::Yoyo);
    Tweens::Fade(r, 0.0f, 0.2f).SetLoops(-1);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(tr, 2.0f, 0.2f))
        .Append(Tweens::Rotate(tr, {0, 180, 0}, 0.2f))
        .AppendCallback([this] { ++completes; })
        .SetLoops(-1, LoopType::Yoyo);
    // One second of warm-up takes the 0.4 s sequence through its content both ways, so first-time
    // work such as reading start values is over before counting begins.
    Step(0.05f, 20);
    g_allocations = 0;
    g_countAllocations = true;
    Step(1.0f / 60.0f, 300);
    // Reading and resetting in one go keeps the count for the ticks apart from the allocations
    // made on purpose below.
    const long whileTicking = g_allocations.exchange(0);
    // The counter works: a new tween does allocate.
    const std::string big(64, 'x');
    Tweens::Float(0, 1, 1, [big](float) {});
    // Counting stops before the checks, so that whatever the test framework allocates is left out.
    g_countAllocations = false;
    EXPECT_EQ(whileTicking, 0);
    EXPECT_GT(g_allocations.load(), 0);
    // The callback fires once in each 0.8 s round trip, about seven times here, so this proves
    // that the sequence really was looping while it was measured.
    EXPECT_GT(completes, 3);
}

TEST_F(TweenTest, StartingAFloatTweenWithASmallCallbackAllocatesNothing) {
    // A token's pop or a fade starts one as play goes on: once the pool has its nodes, starting
    // and finishing them asks nothing of the heap.
    if (!TW_COUNTS_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the sanitizer";
    float last = -1;
    // Four tweens at once fill the pool with more nodes than the measured rounds need, as those
    // run one tween at a time. The lambda captures a single reference, which keeps it small.
    for (int i = 0; i < 4; ++i) Tweens::Float(0, 1, 0.1f, [&last](float f) { last = f; });
    Step(1.0f / 60.0f, 30);
    g_allocations = 0;
    g_countAllocations = true;
    for (int round = 0; round < 5; ++round) {
        Tweens::Float(2, 4, 0.1f, [&last](float f) { last = f; });
        // Ten frames are about 0.17 s, so each 0.1 s tween has finished and given back its node
        // before the next round starts.
        Step(1.0f / 60.0f, 10);
    }
    g_countAllocations = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_FLOAT_EQ(last, 4.0f) << "the tween still lands on its end value";
}

TEST_F(TweenTest, A2DTweenAsAPulseStartsItAllocatesNothingAndPlaysBothWays) {
    // A label's pulse scales it up and back through two of them, at each count-up step.
    Vec2 scale{1.0f, 1.0f};
    const auto get = [&scale] { return scale; };
    const auto set = [&scale](Vec2 v) { scale = v; };
    // This first run warms the pool up and is not counted. The same two lambdas are used again
    // below, so the measured tween is of the same kind.
    Tweens::To(get, set, Vec2(3.0f), 0.1f);
    Step(1.0f / 60.0f, 30);
    EXPECT_EQ(scale, Vec2(3.0f));
    // Under the sanitizer only the counting is left out; the checks on the motion still run.
    if (TW_COUNTS_ALLOCATIONS) {
        g_allocations = 0;
        g_countAllocations = true;
    }
    Tweens::To(get, set, Vec2(1.0f, 2.0f), 0.1f);
    // Three frames are half of the 0.1 s, so x must lie strictly between its start of 3 and its
    // target of 1.
    Step(1.0f / 60.0f, 3);
    EXPECT_GT(scale.x, 1.0f);
    EXPECT_LT(scale.x, 3.0f);
    Step(1.0f / 60.0f, 10);
    g_countAllocations = false;
    if (TW_COUNTS_ALLOCATIONS) {
        EXPECT_EQ(g_allocations.load(), 0);
    }
    EXPECT_EQ(scale, Vec2(1.0f, 2.0f));
    // From() reads the value now, jumps to the given one and plays back to it.
    Tweens::To(get, set, Vec2(5.0f, 6.0f), 0.1f).From();
    // The jump happens inside From(), before any tick, and the value held until then, (1, 2),
    // becomes the target.
    EXPECT_EQ(scale, Vec2(5.0f, 6.0f));
    Step(1.0f / 60.0f, 1);
    EXPECT_LT(scale.x, 5.0f);
    EXPECT_GT(scale.x, 1.0f);
    Step(1.0f / 60.0f, 10);
    EXPECT_EQ(scale, Vec2(1.0f, 2.0f));
}

}  // namespace
