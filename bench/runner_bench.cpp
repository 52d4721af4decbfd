// The runner's physics step among a level's worth of colliders: the controller's forward push,
// the body's ground probes and stall test, and the engine's step, as one frame of one step.
#include <benchmark/benchmark.h>

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "runner/infinite_runner_character_controller.h"
#include "runner/infinite_runner_physics_controller.h"
#include "runner/runner_factory.h"

namespace {
engine::GameObject* StaticBox(engine::Scene& s, engine::Vec3 centre, engine::Vec3 size, int layer) {
    engine::GameObject* o = s.CreateObject("Box");
    o->layer = layer;
    o->transform()->setPosition(centre);
    o->AddComponent<engine::BoxCollider>()->setSize(size);
    return o;
}
}  // namespace

static void BM_RunnerPhysicsStepAmong200Colliders(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Engine::ResetWorld();
    auto backend = engine::CreateHeadlessBackend();
    engine::Engine eng(*backend);
    engine::SceneManager::Register("RunnerBench", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("RunnerBench");
    engine::Scene& scene = *engine::SceneManager::GetActiveScene();
    // One physics step per frame.
    engine::Time::setFixedDeltaTime(1.0f / 60.0f);

    auto content = RunnerContent::Defaults();
    content->settings.characterSpeed = FloatReference(10.0f);
    const RunnerLayers& layers = content->physics.layers;
    // 20 ground tiles of 30 units and 180 obstacles beside the runner's lane.
    for (int i = 0; i < 20; ++i) StaticBox(scene, {0, -0.5f, 15.0f + 30.0f * i}, {8, 1, 30}, layers.ground);
    for (int i = 0; i < 180; ++i)
        StaticBox(scene, {(i % 2) ? 2.0f : -2.0f, 0.5f, 5.0f + 3.3f * i}, {1.6f, 1, 1}, layers.obstacle);

    RunnerAssets a;
    a.content = content.get();
    ActionDecision decision;
    a.actionDecision = &decision;
    a.withCamera = false;
    a.withModel = false;
    engine::GameObject* runner = CreateRunner(scene, a);
    auto* controller = runner->GetComponent<InfiniteRunnerCharacterController>();
    eng.Frame();
    controller->StartRun();

    auto* body = runner->GetComponent<InfiniteRunnerPhysicsController>();
    const float dt = engine::Time::fixedDeltaTime();
    int64_t n = 0;
    // The runner's share of a physics step: its components' fixed updates, the engine's step
    // and the fixed-step tasks (running actions). The rest of a frame is the engine's own.
    for (auto _ : state) {
        controller->FixedUpdate();
        body->FixedUpdate();
        engine::Physics::Step(dt);
        controller->tasks().Tick(true);
        if (++n % 3000 == 0) runner->transform()->setPosition({0, 0, 0});  // back to the start of the track
    }
    state.counters["z"] = runner->transform()->position().z;
    engine::Engine::ResetWorld();
}
BENCHMARK(BM_RunnerPhysicsStepAmong200Colliders);
