// The portal passage: the approach steering the runner, the curve's sampling, the slide's
// substitutes and its end, and what happens without a registered slide.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/game_event.h"
#include "levels/passage/branching_segment.h"
#include "levels/passage/enter_slide_segment.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/runner_fixture.h"

namespace {
/// The headless backend with frames of a chosen length.
class SteppedBackend : public engine::Backend {
public:
    // Takes the length of a frame in seconds. Input, sound and rendering go on to the headless
    // backend, while the clock is kept here.
    explicit SteppedBackend(float step) : inner_(engine::CreateHeadlessBackend()), step_(step) {}
    bool Open(const engine::BackendOptions& o) override { return inner_->Open(o); }
    void Close() override { inner_->Close(); }
    void PollEvents(std::vector<engine::InputEvent>& out) override { inner_->PollEvents(out); }
    void Render(const engine::RenderFrame& f) override { inner_->Render(f); }
    bool SaveScreenshot(const std::string& p) override { return inner_->SaveScreenshot(p); }
    double Now() override { return now_; }
    // The clock moves by the same step per call, whatever the argument and the real time spent.
    // That lets tests count in frames: 30 frames of 1/60 s are half a second of play.
    float NextFrameDelta(int) override {
        now_ += step_;
        return step_;
    }
    engine::SoundOutput& sound() override { return inner_->sound(); }
    float MeasureText(const std::string& t, float s) override { return inner_->MeasureText(t, s); }
    bool drawsFrames() const override { return false; }

private:
    std::unique_ptr<engine::Backend> inner_;
    float step_;
    double now_ = 0;
};

// A test calls Start before anything else, because the engine, the runner, the camera and info are
// set up there. It then builds a Segment or a Slide, runs frames, and compares what was recorded
// in raised, states and samples.
class PassageTest : public ::testing::Test {
protected:
    void Start(float frameSeconds) {
        engine::Log::SetConsole(false);
        engine::Engine::ResetWorld();
        // The engine is handed a reference to the backend, so the backend has to exist first and
        // outlive it.
        backend = std::make_unique<SteppedBackend>(frameSeconds);
        eng = std::make_unique<engine::Engine>(*backend);
        engine::SceneManager::Register("Passage", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Passage");
        // The observer captures this fixture, so TearDown has to remove it before the fixture goes
        // away. It keeps the names in the order in which the events were raised.
        observer = GameEvent::AddRaiseObserver([this](const std::string& n) { raised.push_back(n); });
        runner = engine::CreateObject("Runner");
        camera = engine::CreateObject("Camera");
        player.sceneObject = engine::Ref<engine::GameObject>(runner);
        gameCamera.sceneObject = engine::Ref<engine::GameObject>(camera);
        // No slide is registered to begin with. A test that doesn't call Slide() gets the passage
        // that ends at once with endTransition.
        info = {nullptr, &player, &gameCamera, &endTransition};
    }
    void TearDown() override {
        GameEvent::RemoveRaiseObserver(observer);
        engine::Engine::ResetWorld();
        eng.reset();
        // The time scale is global and one test changes it, so it is put back here, even when a
        // failed assertion ended that test early.
        engine::Time::setTimeScale(1);
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame();
    }

    // Places a passage at the given point. The path is relative to that point: with the piece at z
    // 100, a path point at z 20 lies at z 120 in the world. The cut-off is a fraction of the
    // curve, not seconds.
    EnterSlideSegment* Segment(engine::Vec3 at, std::vector<engine::Vec3> path, float time, float cutOff) {
        engine::LifecycleBatch batch;
        auto* piece = engine::CreateObject("PortalPassage");
        piece->transform()->setPosition(at);
        auto* s = piece->AddComponent<EnterSlideSegment>();
        s->overrideMovement_Info = &info;
        s->path = engine::BezierPath::ThroughPoints(path);
        s->time = time;
        s->cutOffPoint = cutOff;
        s->player = &player;
        s->camera = &gameCamera;
        s->endEvents = {&portalHit};
        s->startSlideSequence = &startSlideSequence;
        s->startSlidePreSequence = &startSlidePreSequence;
        s->repositionWorld = &repositionWorld;
        s->showSlideTransitionEnviornment = &showSlide;
        // Records the runner's position together with the state, so samples[i] is where the runner
        // was when states[i] was reported.
        s->changeState = [this](RunnerAnimationState state) {
            states.push_back(state);
            samples.push_back(runner->transform()->position());
        };
        return s;
    }
    BranchingSegement* Slide() {
        // The batch spans both the creation of the component and its wiring. Nothing below
        // registers the slide by hand, yet info holds it as soon as this returns, and that needs
        // overrideMovement_Info, which is assigned after AddComponent.
        engine::LifecycleBatch batch;
        auto* rig = engine::CreateObject("Slide");
        auto* slide = rig->AddComponent<BranchingSegement>();
        slide->overrideMovement_Info = &info;
        slide->endTransition = &endTransition;
        slide->midSlideTransition = &midSlide;
        slide->player = &player;
        slide->camera = &gameCamera;
        slide->tempPlayer = engine::Ref<engine::GameObject>(rig->CreateChild("SlidePlayer"));
        slide->tempCamera = engine::Ref<engine::GameObject>(rig->CreateChild("SlideCamera"));
        engine::AnimationTrack glide;
        glide.property = engine::AnimatedProperty::Position;
        // Keys are a time and a value: z goes from -30 to 6 in one second, which puts the middle
        // of the glide at -12.
        glide.keys = {{0, {0, 10, -30}}, {1, {0, 0, 6}}};
        engine::AnimationTrack look;
        look.property = engine::AnimatedProperty::Rotation;
        look.keys = {{0, {30, 0, 0}}, {1, {18, 0, 0}}};
        // The property keeps its default here; the camera's expected final position shows that
        // this track moves it, while look turns it.
        engine::AnimationTrack follow;
        follow.keys = {{0, {0, 13, -36}}, {1, {0, 3, 0.5f}}};
        slide->director.duration = 1;
        slide->director.tracks = {{SlideTimeline::Target::Player, glide},
                                  {SlideTimeline::Target::Camera, follow},
                                  {SlideTimeline::Target::Camera, look}};
        return slide;
    }

    // Declared before eng, so that it is destroyed after the engine that refers to it.
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> eng;
    engine::GameObject* runner = nullptr;
    engine::GameObject* camera = nullptr;
    SceneObjectTracker player, gameCamera;
    OverrideMovement_Info_SO info;
    GameEvent portalHit{"PortalHit"}, startSlideSequence{"startSlideSequence"},
        startSlidePreSequence{"startSlidePreSequence"}, repositionWorld{"repositionWorld"},
        showSlide{"showSlideTransitionEnviornment"}, midSlide{"midSlideTransition"},
        endTransition{"endTransition"};
    std::vector<std::string> raised;
    std::vector<RunnerAnimationState> states;
    std::vector<engine::Vec3> samples;
    int observer = 0;
};
}  // namespace

TEST_F(PassageTest, TheCurveIsSampledUntilItsCutOffThenTheSlideTakesOver) {
    Start(0.125f);
    runner->transform()->setPosition({0, 0, 100});
    // A frame of 0.125 s over a time of 2 s advances t by 0.0625, or 2.5 units of the 40 unit
    // path. The last sample is t = 0.75, as the next step, 0.8125, is past the cut-off.
    EnterSlideSegment* s = Segment({0, 0, 100}, {{0, 0, 0}, {0, 0, 20}, {0, 0, 40}}, 2, 0.8f);
    s->DisableControls();
    RunFrames(1);  // the mouth is reached during a frame of play
    // The approach reports states as well, and these would upset the exact count below. The raised
    // events are not cleared, so the list at the end covers the approach too.
    states.clear();
    samples.clear();
    s->StartEnterSequence();
    RunFrames(20);
    // t from 0 by 0.125 / 2 up to below 0.8: 13 samples, running for t < 0.15, then spinning.
    ASSERT_EQ(states.size(), 13u);
    for (size_t i = 0; i < states.size(); ++i) {
        // The first three samples are at t = 0, 0.0625 and 0.125; the fourth, at 0.1875, is past
        // the change to spinning.
        EXPECT_EQ(states[i], i < 3 ? RunnerAnimationState::Running : RunnerAnimationState::JumpingSpin) << i;
        EXPECT_NEAR(samples[i].z, 100 + 2.5f * static_cast<float>(i), 1e-3f) << i;
    }
    // With no slide registered, endTransition follows straight after the slide is asked for, and
    // the segment's own end event comes last.
    EXPECT_EQ(raised,
              (std::vector<std::string>{"startSlidePreSequence", "repositionWorld", "startSlideSequence",
                                        "showSlideTransitionEnviornment", "endTransition", "PortalHit"}));
}

TEST_F(PassageTest, TheApproachBringsAJumpingRunnerDownAndToTheCentre) {
    Start(1.0f / 60.0f);
    CharacterSettings settings;
    settings.characterSpeed = FloatReference(10.0f);
    // Off centre and in the air, so both corrections have work to do. The mouth is 30 units ahead,
    // three seconds at this speed, and isn't reached in the frames run here.
    runner->transform()->setPosition({2, 1.5f, 50});
    EnterSlideSegment* s = Segment({0, 0, 80}, {{0, 0, 0}, {0, 0, 20}}, 2, 0.8f);
    s->config = &settings;
    s->DisableControls();
    EXPECT_FALSE(camera->activeSelf()) << "the game camera gives way to the portal's";
    RunFrames(30);  // 0.5 s
    EXPECT_NEAR(runner->transform()->position().y, 0, 1e-4f);
    EXPECT_NEAR(runner->transform()->position().x, 0, 1e-4f);
    // Half a second at speed 10 is 5 units on from 50. The tolerance is a little more than the
    // 0.17 units covered in one frame.
    EXPECT_NEAR(runner->transform()->position().z, 55, 0.2f) << "running straight on at its speed";
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), RunnerAnimationState::Falling);
    RunFrames(1);
    EXPECT_EQ(states.back(), RunnerAnimationState::Running) << "landed";
    // Steered, not put there: it moved over a little each frame.
    EXPECT_GT(samples[1].x, 1.5f);
}

TEST_F(PassageTest, AMouthReachedWithoutTheApproachPassesThePortalBy) {
    Start(1.0f / 60.0f);
    EnterSlideSegment* s = Segment({0, 0, 0}, {{0, 0, 0}, {0, 0, 20}}, 2, 0.8f);
    // DisableControls is left out on purpose: it begins the approach, and without it the mouth
    // must have no effect.
    s->StartEnterSequence();
    // A few frames, so that a sequence started late would show up as well.
    RunFrames(5);
    EXPECT_FALSE(s->slideHit);
    EXPECT_TRUE(raised.empty());
}

TEST_F(PassageTest, TheSlideCarriesTheSubstitutesAndHandsOverWhereTheyEnd) {
    Start(1.0f / 60.0f);
    BranchingSegement* slide = Slide();
    EXPECT_EQ(info.Phase3Sequence, slide);
    EXPECT_FALSE(slide->tempPlayer->activeSelf());
    runner->transform()->setPosition({0, 2, 700});
    // The checks up to the first RunFrames hold without a frame in between, so the swap to the
    // substitutes has to happen inside this call.
    info.StartPhase3Sequence();
    EXPECT_FALSE(runner->activeSelf());
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_EQ(runner->transform()->position(), engine::Vec3(0.0f)) << "where a portal world's level waits";
    EXPECT_TRUE(slide->tempPlayer->activeSelf());
    EXPECT_EQ(raised, std::vector<std::string>{"midSlideTransition"});
    RunFrames(30);
    // The glide covers 36 units in 60 frames, 0.6 a frame on average, so the tolerance allows for
    // about one frame of difference.
    EXPECT_NEAR(slide->tempPlayer->transform()->position().z, -12, 0.7f) << "halfway down";
    // Makes 70 frames in all, ten past the end of the one second timeline, so a repeated
    // endTransition would also be caught.
    RunFrames(40);
    EXPECT_EQ(raised, (std::vector<std::string>{"midSlideTransition", "endTransition"}));
    EXPECT_TRUE(runner->activeSelf());
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_FALSE(slide->tempPlayer->activeSelf());
    // The runner and camera take over at the values of the last keys, although the runner was
    // moved to the origin when the slide began.
    EXPECT_EQ(runner->transform()->position(), engine::Vec3(0, 0, 6));
    EXPECT_EQ(camera->transform()->position(), engine::Vec3(0, 3, 0.5f));
    EXPECT_NEAR(camera->transform()->eulerAngles().x, 18, 1e-3f);
}

TEST_F(PassageTest, AGoneSlideIsNoLongerPlayedAndWithoutOneThePassageEndsAtOnce) {
    Start(1.0f / 60.0f);
    BranchingSegement* slide = Slide();
    engine::Destroy(slide->gameObject());
    // The frame lets the destruction go through; after it info must not hold on to the destroyed
    // slide.
    RunFrames(1);
    EXPECT_EQ(info.Phase3Sequence, nullptr);

    LogCapture log;
    // Hidden objects and a slowed clock are what a passage could leave behind, so the checks below
    // prove that they are restored and weren't merely untouched.
    runner->SetActive(false);
    camera->SetActive(false);
    engine::Time::setTimeScale(0.5f);
    info.StartPhase3Sequence();
    EXPECT_TRUE(log.Contains("No slide registered to carry the runner on: the passage ends at once"));
    EXPECT_TRUE(runner->activeSelf());
    EXPECT_TRUE(camera->activeSelf()) << "never left hidden";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // No frame has run since the call, and midSlideTransition is missing because no slide was
    // played.
    EXPECT_EQ(raised, std::vector<std::string>{"endTransition"});
}

TEST(BranchAnimationTimingsTest, OverlappingStretchesApplyInListOrderTheLastWinning) {
    const std::vector<BranchAnimationTimings> timings = {
        {RunnerAnimationState::Sliding, {0, 1.5f}},
        {RunnerAnimationState::SlideJump, {1.0f, 1.2f}},
        {RunnerAnimationState::Landing, {1.4f, 2.0f}},
    };
    struct Case {
        float t;
        std::optional<RunnerAnimationState> state;
    } cases[] = {{0.5f, RunnerAnimationState::Sliding},
                 {1.1f, RunnerAnimationState::SlideJump},
                 {1.2f, RunnerAnimationState::Sliding},
                 {1.45f, RunnerAnimationState::Landing},
                 {2.0f, std::nullopt}};
    // The end of a stretch is exclusive: at 1.2 SlideJump is over and Sliding, which lasts until
    // 1.5, shows again. At 1.45 both Sliding and Landing cover the time and the later entry wins;
    // at 2.0 nothing is left.
    for (const Case& c : cases) EXPECT_EQ(BranchingSegement::StateAt(timings, c.t), c.state) << c.t;
}
