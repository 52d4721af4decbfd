// The collectors' frame on a busy stretch: 200 pick-ups within reach of the runner.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/allocation_counter.h"
#include "foundation/game_event.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "run_objects/pick_ups/consumable_pick_up_collector.h"
#include "run_objects/pick_ups/power_up_pick_up_collector.h"

namespace {

constexpr int kPickUpLayer = 11;

void BM_CollectorsFrame200PickUps(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Engine::ResetWorld();
    auto backend = engine::CreateHeadlessBackend();
    auto eng = std::make_unique<engine::Engine>(*backend);

    PickUpType token{"token"}, gem{"gem"}, magnet{"magnet"};
    GameEvent tokenEvent("OnTokenCollected"), gemEvent("OnGemCollected"),
        magnetEvent("OnPowerUpCollected_Magnet");
    FloatVariable reach(2.0f), speed(10.0f);
    PickUpCollectorSettings settings;
    settings.softPickUpRange = FloatReference(&reach);
    settings.powerUpPickUpRange = FloatReference(2.0f);
    settings.pickupsLayer = engine::Physics::LayerBit(kPickUpLayer);

    auto* runner = engine::CreateObject("runner");
    auto* consumables = runner->AddComponent<ConsumablePickUpCollector>();
    consumables->pickUpCollectorSettings = &settings;
    consumables->characterSpeed = &speed;
    consumables->pickablesMoveSpeed = 0.0f;  // keep them in reach, in flight
    consumables->pickUpTypeToEventTable.Add(&token, &tokenEvent);
    consumables->pickUpTypeToEventTable.Add(&gem, &gemEvent);
    auto* powerUps = runner->AddComponent<PowerUpPickUpCollector>();
    powerUps->pickUpCollectorSettings = &settings;
    powerUps->pickUpTypeToEventTable.Add(&magnet, &magnetEvent);
    int raised = 0;
    runner->AddComponent<GameEventListener>(&tokenEvent, [&] { ++raised; });
    runner->AddComponent<GameEventListener>(&gemEvent, [&] { ++raised; });

    std::vector<engine::Collider*> colliders;
    std::vector<PickableObject*> pickables;
    for (int i = 0; i < 200; ++i) {
        auto* obj = engine::CreateObject("pick-up");
        obj->layer = kPickUpLayer;
        obj->transform()->setPosition(
            {0.01f * static_cast<float>(i % 10), 0, 0.5f + 0.05f * static_cast<float>(i / 10)});
        auto* col = obj->AddComponent<engine::SphereCollider>();
        col->setIsTrigger(true);
        colliders.push_back(col);
        auto* p = obj->AddComponent<PickableObject>();
        p->pickUpType = i % 2 ? &token : &gem;
        pickables.push_back(p);
    }
    engine::Physics::Step(0);
    consumables->Awake();

    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = HeapAllocations();
        const auto start = std::chrono::steady_clock::now();
        consumables->Step(1.0f / 60.0f);
        powerUps->Collect();
        const auto end = std::chrono::steady_clock::now();
        allocations += HeapAllocations() - before;
        // Timed by hand: pausing the benchmark's own timer reads the thread's CPU time, a system
        // call that costs a good part of what is measured here.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // The physics step that runs between two frames of the game drops the colliders that the
        // collectors switched off.
        engine::Physics::Step(0);
        // Put the collected ones back so every frame finds a full buffer.
        if (consumables->movingPickables.size() >= 180) {
            consumables->movingPickables.clear();
            for (auto* c : colliders) {
                c->setEnabled(true);
                c->gameObject()->SetActive(true);
            }
            // As a level's load would: the world takes the returned pick-ups back in before play.
            engine::Physics::Step(0);
            std::array<engine::Collider*, 1> settle{};
            engine::Physics::OverlapSphere(runner->transform()->position(), 0.0f, settle,
                                           settings.pickupsLayer);
        }
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["events_per_frame"] =
        benchmark::Counter(static_cast<double>(raised) / static_cast<double>(state.iterations()));
    engine::Engine::ResetWorld();
}
BENCHMARK(BM_CollectorsFrame200PickUps)->UseManualTime();

}  // namespace
