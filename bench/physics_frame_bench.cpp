// The physics share of one game frame among many live colliders, through the scene components:
// the runner's two ground probes, the collectors' and the interactables' sphere sweeps, the bot's
// look-ahead, a few pick-ups pulled towards the runner, and the engine's step. The track keeps the
// density of a streamed level, so a longer track only adds colliders out of reach: the figure
// should not grow with the count.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "autoplay/lane_view.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "runner/runner_layers.h"

namespace {

using engine::Vec3;

engine::GameObject* Box(engine::Scene& s, Vec3 centre, Vec3 size, int layer) {
    engine::GameObject* o = s.CreateObject("Box");
    o->layer = layer;
    o->transform()->setPosition(centre);
    o->AddComponent<engine::BoxCollider>()->setSize(size);
    return o;
}

engine::GameObject* Token(engine::Scene& s, Vec3 centre, int layer) {
    engine::GameObject* o = s.CreateObject("Token");
    o->layer = layer;
    o->transform()->setPosition(centre);
    auto* c = o->AddComponent<engine::SphereCollider>();
    c->setIsTrigger(true);
    c->setRadius(0.4f);
    return o;
}

// Every 30 units: one ground tile, four obstacles and five tokens, as a busy segment holds.
struct Track {
    std::vector<engine::Transform*> tokens;
    float length = 0;
};

Track LayTrack(engine::Scene& scene, int colliders, const RunnerLayers& layers) {
    Track t;
    int made = 0;
    for (int segment = 0; made < colliders; ++segment) {
        const float z0 = 30.0f * static_cast<float>(segment);
        Box(scene, {0, -0.5f, z0 + 15}, {8, 1, 30}, layers.ground);
        ++made;
        for (int k = 0; k < 4 && made < colliders; ++k, ++made)
            Box(scene, {static_cast<float>(k % 3 - 1) * 2.0f, 0.6f, z0 + 4 + 7.0f * static_cast<float>(k)},
                {1.6f, 1.2f, 1}, layers.obstacle);
        for (int k = 0; k < 5 && made < colliders; ++k, ++made)
            t.tokens.push_back(
                Token(scene,
                      {static_cast<float>(k % 3 - 1) * 2.0f, 0.5f, z0 + 2 + 6.0f * static_cast<float>(k)},
                      layers.pickUp)
                    ->transform());
        t.length = z0 + 30.0f;
    }
    return t;
}

void BM_PhysicsFrameAmongColliders(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Engine::ResetWorld();
    auto backend = engine::CreateHeadlessBackend();
    engine::Engine eng(*backend);
    engine::SceneManager::Register("PhysicsBench", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("PhysicsBench");
    engine::Scene& scene = *engine::SceneManager::GetActiveScene();

    const RunnerLayers layers;
    const Track track = LayTrack(scene, static_cast<int>(state.range(0)), layers);
    engine::GameObject* runner = scene.CreateObject("Runner");
    runner->layer = layers.player;
    runner->transform()->setPosition({0, 0, 1});
    auto* body = runner->AddComponent<engine::Rigidbody>();
    body->setUseGravity(false);
    auto* shape = runner->AddComponent<engine::SphereCollider>();
    shape->setCenter({0, 0.5f, 0});
    engine::Physics::IgnoreLayerCollision(layers.player, layers.obstacle);
    eng.Frame();

    const std::vector<float> lanes{-2, 0, 2};
    const LookAheadSettings look;
    std::vector<LaneView> views;
    std::array<engine::Collider*, 32> found{};
    const float dt = 1.0f / 60.0f;
    size_t pulled = 0;
    for (auto _ : state) {
        Vec3 p = runner->transform()->position();
        if (p.z > track.length - 40.0f) {
            runner->transform()->setPosition({0, 0, 1});
            p = runner->transform()->position();
        }
        body->setVelocity({0, 0, 10});
        // Three tokens on their way to the runner, as a magnet pulls them.
        for (int k = 0; k < 3; ++k, pulled = (pulled + 1) % track.tokens.size()) {
            engine::Transform* token = track.tokens[pulled];
            token->setPosition(token->position() + Vec3(0, 0, -0.01f));
        }
        engine::RaycastHit hit;
        const engine::LayerMask ground = engine::Physics::LayerBit(layers.ground);
        benchmark::DoNotOptimize(
            engine::Physics::Linecast(p + Vec3(0, 1, 0), p - Vec3(0, 5, 0), hit, ground));
        benchmark::DoNotOptimize(engine::Physics::Linecast(p + Vec3(0, 1, 0), p - Vec3(0, 2, 0), hit));
        const engine::LayerMask pickUps = engine::Physics::LayerBit(layers.pickUp);
        benchmark::DoNotOptimize(engine::Physics::OverlapSphere(p, 2.0f, found, pickUps));
        benchmark::DoNotOptimize(engine::Physics::OverlapSphere(p, 1.5f, found, pickUps));
        benchmark::DoNotOptimize(
            engine::Physics::OverlapSphere(p, 6.0f, found, engine::Physics::LayerBit(12)));
        LookAhead(p, lanes, layers, look, views);
        benchmark::DoNotOptimize(views.data());
        engine::Physics::Step(dt);
    }
    state.counters["colliders"] = static_cast<double>(state.range(0));
    engine::Engine::ResetWorld();
}
BENCHMARK(BM_PhysicsFrameAmongColliders)->Arg(200)->Arg(400)->Arg(800);

}  // namespace
