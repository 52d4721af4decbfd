// The run camera: each state's pose for the runner, the blend between two states that follows the
// moving runner, and switches without a usable transition.
#include "runner/camera/camera_walks.h"

#include <gtest/gtest.h>

#include "platform/scene.h"
#include "runner/camera/camera_content.h"
#include "runner/infinite_runner_physics_controller.h"
#include "support/engine_fixture.h"

namespace {
// A power of two, so adding up steps is exact in floating point and blends reach halfway or their
// end on a known step.
constexpr float kStep = 1.0f / 32.0f;

class CameraWalksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::Register("CameraTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("CameraTest");
        scene = engine::SceneManager::GetActiveScene();
        runner = scene->CreateObject("Runner");
        body = runner->AddComponent<InfiniteRunnerPhysicsController>();
        auto& s = states;
        s._followCameraState.positionOffSet = {0, 2, -4};
        s._followCameraState.rotationOffSet = {10, 0, 0};
        s._staticCameraState.positionOffSet = {0, 3, -5};
        s._staticCameraState.rotationOffSet = {20, 0, 0};
        // Bounds hold a start and a width, not two ends: -1.5 and 3 allow x from -1.5 to 1.5, and
        // the flying state's -2 and 4 allow -2 to 2.
        s._staticCameraState.bounds = {-1.5f, 3};
        s._flyingCameraState.positionOffSet = {0, 3.5f, -6};
        s._flyingCameraState.bounds = {-2, 4};
    }

    // Cameras made in one test share the same state objects, so anything a state remembered about
    // one camera or runner would show up in the next. The runner is passed as a weak handle and
    // may be destroyed before the camera.
    CameraWalks* MakeCamera(CameraState* start) {
        engine::LifecycleBatch batch;
        auto* cam = scene->CreateObject("Camera");
        auto* walks = cam->AddComponent<CameraWalks>();
        walks->targetObject = engine::Ref<engine::GameObject>(runner);
        walks->allCameraStates = &states;
        walks->startingCameraState = start;
        return walks;
    }
    // Replaces the whole transition list of the first state, so it is left with this single linear
    // blend and nothing for other targets.
    static void Blend(CameraState& from, CameraState& to, float seconds) {
        from.transitions = {{Curve::Linear01(), &to, seconds}};
    }
    // Moves the transform and the body's base height together; setting just one would leave the
    // camera with two different answers for the runner's height.
    void PlaceRunner(engine::Vec3 p) {
        runner->transform()->setPosition(p);
        body->basePosition.y = p.y;
    }
    static engine::Vec3 At(const CameraWalks* c) { return c->transform()->position(); }
    static float Pitch(const CameraWalks* c) { return c->transform()->eulerAngles().x; }

    engine::Scene* scene = nullptr;
    engine::GameObject* runner = nullptr;
    InfiniteRunnerPhysicsController* body = nullptr;
    AllCameraStates states;
};

void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
}  // namespace

TEST_F(CameraWalksTest, FollowBlendsIntoStaticThenSettlesWithinBounds) {
    PlaceRunner({2, 0, 100});
    Blend(states._followCameraState, states._staticCameraState, 0.25f);
    CameraWalks* camera = MakeCamera(&states._followCameraState);
    camera->UpdateCamera(kStep);
    ExpectNear(At(camera), {2, 2, 96});
    EXPECT_NEAR(Pitch(camera), 10, 1e-3f);

    camera->SetStaticCamera();
    // The first update after the switch still shows progress 0, so update n shows (n - 1) / 8 of
    // the 0.25 s blend: half at step 5, all of it at step 9. The final x of 1.5625 is 2 - 0.5 * 7
    // / 8, the value reached at step 8, from which the static state goes on towards its bound of
    // 1.5.
    for (int step = 1; step <= 9; ++step) {
        camera->UpdateCamera(kStep);
        if (step == 5) {
            // Halfway: x towards the bound, height and distance between the two offsets.
            ExpectNear(At(camera), {1.75f, 2.5f, 95.5f});
            EXPECT_NEAR(Pitch(camera), 15, 1e-3f);
        }
    }
    // Settled: the sideways blend starts from where the camera is; the height catches up.
    ExpectNear(At(camera), {1.5625f, 3, 95});
    EXPECT_NEAR(Pitch(camera), 20, 1e-3f);
    EXPECT_FALSE(camera->IsBlending());
}

// The runner stands at x 2, outside the bound, so the camera must stop at 1.5 and not follow. When
// the ground rises by 1, one step may lift the camera by at most 10 / 32 = 0.3125, well short of
// the full unit.
TEST_F(CameraWalksTest, AStaticCameraHoldsItsSideBoundOnAnOuterLane) {
    PlaceRunner({2, 0, 0});
    CameraWalks* camera = MakeCamera(&states._staticCameraState);
    for (int step = 0; step < 40; ++step) camera->UpdateCamera(kStep);
    EXPECT_NEAR(At(camera).x, 1.5f, 1e-4f);
    // It rises with the ground at no more than its height speed.
    PlaceRunner({2, 1, 0});
    camera->UpdateCamera(kStep);
    EXPECT_GT(At(camera).y, 3.0f);
    EXPECT_LE(At(camera).y, 3.0f + 10 * kStep + 1e-4f);
}

TEST_F(CameraWalksTest, WithoutATransitionTheNextStepIsTheNewStatesPose) {
    PlaceRunner({0, 0, 50});
    CameraWalks* camera = MakeCamera(&states._followCameraState);
    camera->UpdateCamera(kStep);
    // No transition was set up from follow to flying, so the next update gives the flying pose
    // directly: z is 50 - 6 = 44.
    camera->SetFlyingCamera();
    camera->UpdateCamera(kStep);
    ExpectNear(At(camera), {0, 3.5f, 44});
}

TEST_F(CameraWalksTest, ABlendOfNoTimeSwitchesAtOnce) {
    PlaceRunner({0, 0, 50});
    // Progress cannot be worked out by dividing by a duration of zero, and a negative one has no
    // meaning either; both must act like a missing transition.
    for (float seconds : {0.0f, -1.0f}) {
        Blend(states._followCameraState, states._flyingCameraState, seconds);
        CameraWalks* camera = MakeCamera(&states._followCameraState);
        camera->UpdateCamera(kStep);
        camera->SetFlyingCamera();
        camera->UpdateCamera(kStep);
        ExpectNear(At(camera), {0, 3.5f, 44});
        // Each round uses a new camera. The frame after Destroy lets the old one go before the
        // next is made.
        engine::Destroy(camera->gameObject());
        RunFrames(1);
    }
}

TEST_F(CameraWalksTest, HalfwayThroughALinearBlendBothPosesFollowTheRunner) {
    PlaceRunner({0, 0, 0});
    Blend(states._followCameraState, states._flyingCameraState, 1.0f);
    CameraWalks* camera = MakeCamera(&states._followCameraState);
    camera->UpdateCamera(kStep);
    camera->SetFlyingCamera();
    // The runner runs on at 10 units/s while the camera blends; after 0.5 s it is at z 5.
    for (int step = 0; step <= 16; ++step) {
        PlaceRunner({0, 0, 10 * kStep * static_cast<float>(step)});
        camera->UpdateCamera(kStep);
    }
    // follow (0, 2, 1), flying (0, 3.5, -1): halfway is (0, 2.75, 0).
    ExpectNear(At(camera), {0, 2.75f, 0});
}

TEST_F(CameraWalksTest, AFlyingCameraSettlesOnOneOfThreeSidePositions) {
    struct Case {
        float runnerX, settledX;
    };
    // The camera does not pick the nearest position: 0.6 is closer to 0 than to 2 and still goes
    // to the edge, while 0.4 stays in the middle. The change therefore lies somewhere between
    // those two values.
    for (const Case c : {Case{2, 2}, Case{0.6f, 2}, Case{0.4f, 0}, Case{-0.4f, 0}, Case{-2, -2}}) {
        PlaceRunner({c.runnerX, 5, 0});
        CameraWalks* camera = MakeCamera(&states._flyingCameraState);
        for (int step = 0; step < 64; ++step) camera->UpdateCamera(kStep);
        EXPECT_NEAR(At(camera).x, c.settledX, 1e-4f) << "runner at x " << c.runnerX;
        EXPECT_NEAR(At(camera).y, 8.5f, 1e-4f) << "3.5 above the flying runner";
        engine::Destroy(camera->gameObject());
        RunFrames(1);
    }
}

TEST_F(CameraWalksTest, EachCameraAsksItsOwnRunnerAfreshThroughAWeakHandle) {
    PlaceRunner({0, 0, 10});
    CameraWalks* first = MakeCamera(&states._staticCameraState);
    first->UpdateCamera(kStep);
    // From here until both are assigned again below, the fixture's runner and body must not be
    // used, and that includes PlaceRunner.
    engine::Destroy(runner);
    RunFrames(1);
    // The runner went with its run: the camera holds still.
    const engine::Vec3 held = At(first);
    first->UpdateCamera(kStep);
    ExpectNear(At(first), held);

    // The next run's runner stands on higher ground; the same state assets serve its camera.
    runner = scene->CreateObject("Runner");
    body = runner->AddComponent<InfiniteRunnerPhysicsController>();
    PlaceRunner({0, 2, 10});
    CameraWalks* second = MakeCamera(&states._staticCameraState);
    for (int step = 0; step < 40; ++step) second->UpdateCamera(kStep);
    // Ground height 2 plus the offset of 3. A state that had kept the first runner's height would
    // settle at 3.
    EXPECT_NEAR(At(second).y, 5, 1e-4f);
}

TEST_F(CameraWalksTest, TheManualStateLeavesTheCameraToScripts) {
    PlaceRunner({0, 0, 10});
    CameraWalks* camera = MakeCamera(&states._manualCameraState);
    // No other state would give this pose for a runner at z 10, so any movement by the update
    // would be noticed.
    camera->transform()->setPosition({7, 7, 7});
    camera->UpdateCamera(kStep);
    ExpectNear(At(camera), {7, 7, 7});
}

TEST(CameraContentTest, TheShippedStatesAndTheirBlends) {
    ContentProblems problems;
    CameraContent content;
    content.Load(problems);
    // Every problem found while loading fails the test with its own text, so a broken content file
    // is named directly.
    for (const auto& p : problems) ADD_FAILURE() << p.Text();
    auto& s = content.states;
    EXPECT_EQ(content.startingCameraState, &s._manualCameraState);
    EXPECT_EQ(s._staticCameraState.positionOffSet, engine::Vec3(0, 3, -5.5f));
    EXPECT_FLOAT_EQ(s._staticCameraState.rotationOffSet.x, 18);
    EXPECT_FLOAT_EQ(s._staticCameraState.heightSpeed, 10);
    struct Pair {
        CameraState* from;
        CameraState* to;
        float seconds;
    };
    for (const Pair p : {Pair{&s._staticCameraState, &s._flyingCameraState, 0.5f},
                         Pair{&s._flyingCameraState, &s._staticCameraState, 0.5f},
                         Pair{&s._followCameraState, &s._staticCameraState, 1.0f},
                         Pair{&s._manualCameraState, &s._staticCameraState, 0.5f}}) {
        // Transitions are looked up by direction, so static to flying and flying to static are
        // separate entries. A missing one gives null, and the assertion then ends the test before
        // the pointer is used.
        const auto* entry = p.from->GetTransitionTime(p.to);
        ASSERT_NE(entry, nullptr) << p.from->name << " -> " << p.to->name;
        EXPECT_FLOAT_EQ(entry->value, p.seconds);
    }
}

TEST(CameraContentTest, UnusableTransitionsAreNamedAndLeftOut) {
    // Three mistakes, one problem each: a blend time of 0, a target name that matches no state,
    // and a state that does not exist. The exact count of 3 also shows that fields left out of a
    // state are not reported.
    const auto doc = engine::Json::parse(R"({
        "states": {
            "static": {"transitions": [{"to": "flying", "value": 0}, {"to": "flyng", "value": 1}]},
            "sideways": {}
        }
    })");
    ContentProblems problems;
    CameraContent content;
    content.Read(doc, problems);
    std::vector<std::string> texts;
    for (const auto& p : problems) texts.push_back(p.Text());
    EXPECT_EQ(texts.size(), 3u) << ::testing::PrintToString(texts);
    // The text must begin with the file and the field path, so a problem that merely mentions the
    // field further on does not count. Indexes refer to positions in the JSON list.
    auto has = [&](const std::string& field) {
        for (const auto& t : texts)
            if (t.find("runner/camera_states.json: " + field) == 0) return true;
        return false;
    };
    EXPECT_TRUE(has("states.static.transitions[0].value")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(has("states.static.transitions[1].to")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(has("states.sideways")) << ::testing::PrintToString(texts);
    // Neither entry is kept: static to flying switches at once.
    EXPECT_EQ(content.states._staticCameraState.GetTransitionTime(&content.states._flyingCameraState),
              nullptr);
}
