/*
 * Builds a small world in which a test can drive the runner frame by frame. SetUp makes the engine
 * and an empty scene, the test adds ground and obstacles, and MakeRunner creates the runner and
 * its listeners. Input travels through script: a swipe writes touch events under coming frame
 * numbers, the engine collects them when it reaches those frames, and the swipe events end in the
 * mapper. Hits come back as events that are counted and passed to the controller. SetUp must run
 * before anything else, and MakeRunner before the runner's position or state is read.
 */
#pragma once
// A headless engine with a flat track of ground boxes and the runner built by the factory, wired
// the way the run scene wires it (swipes -> decisions, side hit -> inverse, hard hit -> end).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "flow/game_play_session.h"
#include "foundation/game_event.h"
#include "foundation/shared_assets.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "runner/action_decision_mapper.h"
#include "runner/infinite_runner_character_controller.h"
#include "runner/infinite_runner_physics_controller.h"
#include "runner/input_handler.h"
#include "runner/runner_content.h"
#include "runner/runner_factory.h"
#include "support/log_capture.h"

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Engine::ResetWorld();
        SharedAssets::ResetVariables();
        backend = engine::CreateHeadlessBackend();
        eng = std::make_unique<engine::Engine>(*backend);
        // Asked with a frame number, this adds the touches scripted for exactly that frame.
        // Entries under a frame already past are not delivered, so input has to be scripted ahead.
        eng->AddEventSource([this](int64_t frame, std::vector<engine::InputEvent>& events) {
            auto it = script.find(frame);
            if (it != script.end()) events.insert(events.end(), it->second.begin(), it->second.end());
        });
        content = RunnerContent::Defaults();
        content->settings.characterSpeed = FloatReference(10.0f);
        // The scene's builder does nothing, so the world holds only what the test and MakeRunner
        // put in it.
        engine::SceneManager::Register("RunnerTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("RunnerTest");
        scene = engine::SceneManager::GetActiveScene();
    }
    void TearDown() override {
        // The world is reset while the engine and its backend still exist; the backend goes last,
        // with the fixture's members.
        engine::Engine::ResetWorld();
        eng.reset();
    }

    /// A box collider on the given layer; `bottom`/`top` in y, centred at x, from z0 to z1.
    engine::GameObject* Box(const std::string& name, float x, float width, float bottom, float top, float z0,
                            float z1, int layer, engine::Transform* parent = nullptr) {
        engine::GameObject* o = parent ? parent->gameObject()->CreateChild(name) : scene->CreateObject(name);
        o->layer = layer;
        // Turns edges into a centre and a size. The default ground runs from y -1 to 0 and z -10
        // to 400, so its centre is (0, -0.5, 195) and its size (8, 1, 410), with the top surface
        // at y 0.
        o->transform()->setPosition({x, (bottom + top) / 2, (z0 + z1) / 2});
        auto* c = o->AddComponent<engine::BoxCollider>();
        c->setSize({width, top - bottom, z1 - z0});
        return o;
    }
    void Ground(float z0 = -10, float z1 = 400) {
        Box("Ground", 0, 8, -1, 0, z0, z1, content->physics.layers.ground);
    }
    // The collider sits on a child of its own barrier object, and only the child is put on the
    // obstacle layer.
    engine::GameObject* Obstacle(float x, float bottom, float top, float z0, float z1) {
        engine::GameObject* parent = scene->CreateObject("Barrier");
        return Box("BarrierCollider", x, 1.8f, bottom, top, z0, z1, content->physics.layers.obstacle,
                   parent->transform());
    }

    /// Builds and wires the runner; it stands on the ground, not yet running.
    void MakeRunner(engine::Vec3 start = {0, 0, 0}, bool endOnHardHit = true) {
        RunnerAssets a;
        // The assets hold plain pointers to the fixture's own members, which outlive the runner
        // because TearDown resets the world first.
        a.content = content.get();
        a.actionDecision = &decision;
        a.characterControllsEnabled = &controls;
        a.onHardHit = &hardHit;
        a.onSoftHit = &softHit;
        a.swipeLeft = &swipeLeft;
        a.swipeRight = &swipeRight;
        a.swipeUp = &swipeUp;
        a.swipeDown = &swipeDown;
        a.session = &session;
        a.startPosition = start;
        a.withCamera = false;
        runner = CreateRunner(*scene, a);
        parts = PartsOf(runner);
        auto* mapper = parts.mapper;
        // The action is read from content when the swipe arrives, not when the listener is made.
        Listen(swipeLeft, [this, mapper] { mapper->MapAction(content->moveLeft); });
        Listen(swipeRight, [this, mapper] { mapper->MapAction(content->moveRight); });
        Listen(swipeUp, [this, mapper] { mapper->MapAction(content->jump); });
        Listen(swipeDown, [this, mapper] { mapper->MapAction(content->slide); });
        Listen(softHit, [this] {
            ++softHits;
            parts.controller->InverseActions();
        });
        Listen(hardHit, [this, endOnHardHit] {
            ++hardHits;
            // With endOnHardHit false the hit is still counted, but this listener leaves the run
            // going.
            if (endOnHardHit) parts.controller->EndRun();
        });
        controls.SetRuntimeValue(true);
    }
    // The listener lives on a scene object of its own, so the scene must be loaded before this is
    // called.
    void Listen(GameEvent& e, std::function<void()> response) {
        engine::GameObject* o = scene->CreateObject("Listener_" + e.name());
        o->AddComponent<GameEventListener>(&e, std::move(response));
    }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame();
    }
    // Takes 60 frames to the second and rounds to the nearest whole frame: 0.33 s is 19.8, which
    // gives 20 frames.
    void RunSeconds(double s) { RunFrames(static_cast<int>(s * 60.0 + 0.5)); }
    int64_t NextFrame() const { return engine::Time::frameCount() + 1; }

    /// A finger swipe starting on the next frame: down, move by (dx, dy) interface pixels, up.
    void Swipe(float dx, float dy) {
        // With the frame count at 10, the touch goes down on frame 11, moves on 12 and lifts on
        // 13, and the three frames run below use up all of it. Swipe(-200, 0) goes from x 540 to
        // 340.
        const int64_t f = NextFrame();
        const engine::Vec2 p{540, 1200};
        script[f].push_back({engine::InputEvent::Kind::TouchDown, p});
        script[f + 1].push_back({engine::InputEvent::Kind::TouchMove, p + engine::Vec2{dx, dy}});
        script[f + 2].push_back({engine::InputEvent::Kind::TouchUp, p + engine::Vec2{dx, dy}});
        RunFrames(3);
    }
    void SwipeLeft() { Swipe(-200, 0); }
    void SwipeRight() { Swipe(200, 0); }
    // Interface y grows downwards, so an upward swipe has a negative dy.
    void SwipeUp() { Swipe(0, -200); }
    void SwipeDown() { Swipe(0, 200); }

    // Needs MakeRunner first: runner is null until then.
    engine::Vec3 Position() const { return runner->transform()->position(); }
    const InfiniteRunnerCharacterController::CharacterState& State() const {
        return parts.controller->State();
    }

    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> eng;
    std::map<int64_t, std::vector<engine::InputEvent>> script;
    std::unique_ptr<RunnerContent> content;
    engine::Scene* scene = nullptr;

    ActionDecision decision;
    BoolVariable controls{true, "Controls"};
    GameEvent hardHit{"OnHardHit"};
    GameEvent softHit{"OnSoftHit"};
    GameEvent swipeLeft{"SwipeLeft"}, swipeRight{"SwipeRight"}, swipeUp{"SwipeUp"}, swipeDown{"SwipeDown"};
    GamePlaySession session;
    int hardHits = 0;
    int softHits = 0;

    engine::GameObject* runner = nullptr;
    RunnerParts parts;
};
