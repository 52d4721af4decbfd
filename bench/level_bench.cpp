// Level generation speed: one level of eight blocks from the default content pack.
#include <benchmark/benchmark.h>

#include "levels/level_content.h"
#include "platform/log.h"
#include "platform/random.h"

namespace {
void BM_GenerateEightBlockLevel(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const LevelContent& content = StaticLevelContent();
    // Takes whichever world comes first in the content pack; begin() is dereferenced unchecked, so
    // the pack must hold at least one world.
    const auto& [world, catalogue] = *content.allWorldsData.allWorldDataReferences.begin();
    LevelDescription d;
    d.Theme = world;
    d.NumLevelBlocks = 8;
    d.UseTierTypesOf = content.tierBuckets.GetPossibleTiers(11, 20);
    d.HasPowerup = true;
    d.GemAtSegment = 4;
    d.PortalTo = world;
    // Seeded once, outside the timed loop: repeated runs start from the same random state, while
    // successive iterations carry on from wherever the generator left it.
    engine::Random::InitState(42);
    std::vector<LevelSegment> segments;
    for (auto _ : state) {
        content.generator.Generate(d, segments);
        benchmark::DoNotOptimize(segments.data());
    }
    // Read after the loop, so it shows the size left by the last iteration, not an average.
    state.counters["segments"] = static_cast<double>(segments.size());
}
BENCHMARK(BM_GenerateEightBlockLevel);
}  // namespace
