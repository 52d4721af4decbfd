// Level streaming while the runner runs: three live levels (the level being run, the next one and
// a portal world's level) generated from the content pack, the runner moving at run speed, new
// levels pushed as it enters each one. Every frame is timed, the ones where a segment's pieces
// appear and old ones go included; those frames are also shown on their own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/allocation_counter.h"
#include "levels/level_content.h"
#include "levels/streaming/level_manager.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"

namespace {

constexpr float kRunSpeed = 10.0f;

void BM_StreamingFrameThreeLiveLevels(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Engine::ResetWorld();
    engine::Random::InitState(42);
    auto backend = engine::CreateHeadlessBackend();
    auto eng = std::make_unique<engine::Engine>(*backend);
    engine::SceneManager::Register("Run", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Run");

    const LevelContent& content = StaticLevelContent();
    const auto& [world, catalogue] = *content.allWorldsData.allWorldDataReferences.begin();
    LevelDescription same;
    same.Theme = world;
    same.NumLevelBlocks = 4;
    same.UseTierTypesOf = content.tierBuckets.GetPossibleTiers(5, 20);
    same.HasPowerup = true;
    same.GemAtSegment = 2;
    LevelDescription portal = same;

    auto* runner = engine::CreateObject("Runner")->transform();
    auto* manager = engine::CreateObject("Levels")->AddComponent<LevelManager>();
    manager->levelSettings = content.levelSettings;
    manager->targetObject = runner;
    manager->StartManager(same);
    manager->SpawnAllLevels(same, portal);
    eng->Frame();

    const float step = kRunSpeed * engine::Time::fixedDeltaTime();
    int64_t shown = 0, appearFrames = 0, appearAllocations = 0;
    double appearSeconds = 0;
    for (auto _ : state) {
        const auto segments = [&] {
            int64_t n = 0;
            for (const Level* level : manager->currentThemeLevels) n += level->segmentsRemoved;
            for (const Level* level : manager->currentThemeLevels)
                n += static_cast<int64_t>(level->segmentsVisible.size());
            return n;
        };
        // The level scaler's answer to a level spawner: once the runner is in the newest level,
        // the next one (and a portal world's) is built.
        const Level* active = manager->currentThemeLevels.back();
        if (runner->position().z > active->transform()->position().z) manager->SpawnAllLevels(same, portal);
        const int64_t before = segments();
        const int64_t allocationsBefore = HeapAllocations();
        const auto start = std::chrono::steady_clock::now();
        runner->setPosition(runner->position() + engine::Vec3(0, 0, step));
        eng->Frame();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        if (const int64_t appeared = segments() - before; appeared > 0) {
            shown += appeared;
            ++appearFrames;
            appearSeconds += seconds;
            appearAllocations += HeapAllocations() - allocationsBefore;
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["segments_shown_per_second"] = static_cast<double>(shown) / frames * 60.0;
    state.counters["appear_frame_us"] =
        appearFrames ? appearSeconds / static_cast<double>(appearFrames) * 1e6 : 0;
    state.counters["allocations_per_segment_shown"] =
        shown ? static_cast<double>(appearAllocations) / static_cast<double>(shown) : 0;
    eng.reset();
    engine::Engine::ResetWorld();
}
BENCHMARK(BM_StreamingFrameThreeLiveLevels)->UseManualTime();

}  // namespace
