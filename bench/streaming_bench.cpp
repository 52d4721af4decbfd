// One frame of level streaming with three live levels (the level being run, the next one and a
// portal world's level) while the runner is between segment boundaries: the steady state.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "levels/streaming/level_manager.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {

class GroundGenerator : public LevelGenerator {
public:
    const ModelAsset* ground = nullptr;
    void Generate(const LevelDescription&, std::vector<LevelSegment>& out) const override {
        out.clear();
        for (int i = 0; i < 10; ++i) out.emplace_back().Add().assetReference = ground;
    }
};

void BM_StreamingFrameThreeLiveLevels(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Engine::ResetWorld();
    auto backend = engine::CreateHeadlessBackend();
    auto eng = std::make_unique<engine::Engine>(*backend);
    engine::SceneManager::Register("Run", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Run");

    ModelAsset model{"bench#ground", {{"box", {6, 1, 30}, {0, -0.5f, 15}, {}}}, {6, 1, 30}, {0, -0.5f, 15}};
    GroundGenerator generator;
    generator.ground = &model;
    auto* runner = engine::CreateObject("Runner")->transform();
    auto* manager = engine::CreateObject("Levels")->AddComponent<LevelManager>();
    manager->levelSettings.levelGenerator = &generator;
    manager->levelSettings.canSeeFar = 90;
    manager->levelSettings.canSeeNear = -40;
    manager->targetObject = runner;
    SO_WorldDataTypes world{"w", 1, ""}, other{"o", 2, ""};
    LevelDescription same, portal;
    same.Theme = &world;
    portal.Theme = &other;
    manager->StartManager(same);
    manager->SpawnAllLevels(same, portal);
    runner->setPosition({0, 0, 45});
    eng->Frame();
    eng->Frame();

    std::vector<Level*> live = manager->currentThemeLevels;
    live.push_back(manager->newThemeNextLevel);
    for (auto _ : state) {
        for (auto* level : live) level->ManageSegments();
        benchmark::ClobberMemory();
    }
    eng.reset();
    engine::Engine::ResetWorld();
}
BENCHMARK(BM_StreamingFrameThreeLiveLevels);

}  // namespace
