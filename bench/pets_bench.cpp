// The pet carrier's sweep of its stretch, among a track's worth of obstacles and pick-ups: what it
// costs and that it allocates nothing (it runs every second for every carrier template out).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/allocation_counter.h"
#include "pets/pet_collection_carrier_manager.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "runner/runner_layers.h"

namespace {

void BM_PetCarrierSweep(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Engine::ResetWorld();
    auto backend = engine::CreateHeadlessBackend();
    auto eng = std::make_unique<engine::Engine>(*backend);
    const RunnerLayers layers;

    // Two segments' worth of ground, 40 pick-ups and, well outside the stretch, 60 obstacles: the
    // sweep finds no obstacle in its reach, as it does once it has cleared its stretch.
    auto* ground = engine::CreateObject("Ground");
    ground->layer = layers.ground;
    ground->transform()->setPosition({0, -0.5f, 30});
    ground->AddComponent<engine::BoxCollider>()->setSize({6, 1, 60});
    for (int i = 0; i < 40; ++i) {
        auto* token = engine::CreateObject("Token");
        token->layer = layers.pickUp;
        token->transform()->setPosition({static_cast<float>(i % 3 - 1) * 2, 0.5f, static_cast<float>(i)});
        auto* c = token->AddComponent<engine::BoxCollider>();
        c->setIsTrigger(true);
        c->setSize({0.8f, 0.8f, 0.8f});
    }
    for (int i = 0; i < 60; ++i) {
        auto* wall = engine::CreateObject("Obstacle");
        wall->layer = layers.obstacle;
        wall->transform()->setPosition(
            {static_cast<float>(i % 3 - 1) * 2, 0.5f, 100.0f + 3.0f * static_cast<float>(i)});
    }
    auto* root = engine::CreateObject("PetCarrier");
    auto* carrier = root->AddComponent<PetCollectionCarrierManager>();
    carrier->groundLayerMask = engine::Physics::LayerBit(layers.ground);
    carrier->obstacleLayerMask = engine::Physics::LayerBit(layers.obstacle);
    carrier->pickupLayerMask = engine::Physics::LayerBit(layers.pickUp);
    engine::Physics::Step(0);
    carrier->MoveToSafeGround();
    carrier->Sweep();

    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = HeapAllocations();
        carrier->Sweep();
        allocations += HeapAllocations() - before;
    }
    state.counters["allocations_per_sweep"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    engine::Engine::ResetWorld();
}
BENCHMARK(BM_PetCarrierSweep);

}  // namespace
