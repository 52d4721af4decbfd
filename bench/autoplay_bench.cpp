// The whole game played by the bot, headless: how many times faster than real time it runs.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/program_start.h"
#include "autoplay/autoplay_driver.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/time.h"

namespace {
void BM_AutoplayTenMinutesOfGameTime(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const auto dir = std::filesystem::temp_directory_path() / "tumbleway-bench-autoplay";
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        engine::Preferences::SetDataDirectory(dir.string());
        engine::Engine::ResetWorld();
        engine::Random::InitState(7);
        auto backend = engine::CreateHeadlessBackend();
        engine::Engine eng(*backend);
        AutoplayDriver bot(250);
        eng.AddEventSource([&bot](int64_t f, std::vector<engine::InputEvent>& ev) { bot.Feed(f, ev); });
        GameProgram::Start();
        while (engine::Time::time() < 600.0 && engine::Time::frameCount() < 60 * 600 * 2) eng.Frame();
        state.counters["game_seconds"] = engine::Time::time();
        engine::Engine::ResetWorld();
    }
    // Real seconds per iteration against 600 game seconds.
    state.counters["times_real_time"] =
        benchmark::Counter(600.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayTenMinutesOfGameTime)->Unit(benchmark::kMillisecond)->Iterations(2);
}  // namespace
