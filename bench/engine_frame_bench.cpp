// One frame of the headless loop over a quiet scene: the engine's own overhead per frame.
#include <benchmark/benchmark.h>

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace {
// The world is reset at both ends because it is reached through static calls and would otherwise
// carry objects between benchmarks.
void BM_HeadlessFrame500Objects200Colliders(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Engine::ResetWorld();
    auto backend = engine::CreateHeadlessBackend();
    engine::Engine eng(*backend);
    engine::SceneManager::Register("Bench", [](engine::Scene& scene) {
        for (int i = 0; i < 500; ++i) {
            auto* obj = scene.CreateObject("Thing");
            // Three columns at x = -2, 0 and 2, one object per unit of z: object 5 stands at x =
            // 2, z = 5.
            obj->transform()->setPosition({static_cast<float>(i % 3 - 1) * 2.0f, 0, static_cast<float>(i)});
            obj->AddComponent<engine::PrimitiveRenderer>(engine::Shape::Box, engine::Color{0.5f, 0.8f, 0.4f});
            // The first 200 objects get a collider; the other 300 are only renderers.
            if (i < 200) obj->AddComponent<engine::BoxCollider>();
        }
    });
    engine::SceneManager::LoadScene("Bench");
    for (int i = 0; i < 10; ++i) eng.Frame();  // past the first frame's starts
    for (auto _ : state) eng.Frame();
    engine::Engine::ResetWorld();
}
BENCHMARK(BM_HeadlessFrame500Objects200Colliders);
}  // namespace
