// The whole game played by the bot, headless: how many times faster than real time it runs, and
// what its frames ask of the heap.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <vector>

#include "app/program_start.h"
#include "autoplay/autoplay_driver.h"
#include "bench/allocation_counter.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

constexpr double kGameSeconds = 600.0;

// A fresh game with an empty save, started from the title by the bot.
class BotGame {
public:
    BotGame() {
        engine::Log::SetConsole(false);
        std::filesystem::remove_all(Dir());
        engine::Preferences::SetDataDirectory(Dir().string());
        engine::Engine::ResetWorld();
        engine::Random::InitState(7);
        backend_ = engine::CreateHeadlessBackend();
        engine_ = std::make_unique<engine::Engine>(*backend_);
        engine_->AddEventSource([this](int64_t f, std::vector<engine::InputEvent>& ev) { bot_.Feed(f, ev); });
        GameProgram::Start();
    }
    ~BotGame() {
        engine_.reset();
        engine::Engine::ResetWorld();
    }
    BotGame(const BotGame&) = delete;
    BotGame& operator=(const BotGame&) = delete;

    bool Playing() const {
        return engine::Time::time() < kGameSeconds && engine::Time::frameCount() < 60 * 600 * 2;
    }
    void Frame() { engine_->Frame(); }

    // The saved game lives where the game would keep it: on the temporary folder's disk, so the
    // saves at the end of each run cost what they cost.
    static std::filesystem::path Dir() {
        return std::filesystem::temp_directory_path() / "tumbleway-bench-autoplay";
    }

private:
    std::unique_ptr<engine::Backend> backend_;
    std::unique_ptr<engine::Engine> engine_;
    AutoplayDriver bot_{250};
};

// Ten minutes of game time, by the wall clock (the saves' disk writes included).
void BM_AutoplayTenMinutesOfGameTime(benchmark::State& state) {
    for (auto _ : state) {
        BotGame game;
        while (game.Playing()) game.Frame();
        state.counters["game_seconds"] = engine::Time::time();
    }
    // With UseRealTime a rate divides by the wall-clock time of the iterations.
    state.counters["times_real_time"] = benchmark::Counter(
        kGameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayTenMinutesOfGameTime)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// Every object alive in the loaded scenes and the persistent set, sorted.
void LiveObjects(std::vector<const engine::GameObject*>& out) {
    out.clear();
    auto add = [&out](const engine::Scene& s) {
        for (const auto& o : s.objects())
            if (o && !o->destroyed()) out.push_back(o.get());
    };
    for (engine::Scene* s : engine::SceneManager::LoadedScenes()) add(*s);
    add(engine::SceneManager::Persistent());
    std::sort(out.begin(), out.end());
}

// The same ten minutes, frame by frame: a steady frame (no object came or went) should not touch
// the heap; frames where level pieces appear allocate per new object.
void BM_AutoplayFrameAllocations(benchmark::State& state) {
    int64_t steadyFrames = 0, steadyAllocations = 0, steadyFramesAllocating = 0;
    int64_t burstFrames = 0, burstAllocations = 0, newObjects = 0, worstFrame = 0;
    {
        // The content tables load on first use and stay for the process: one game first, so the
        // counted one sees what every later game sees.
        BotGame warmUp;
        while (warmUp.Playing()) warmUp.Frame();
    }
    for (auto _ : state) {
        BotGame game;
        std::vector<const engine::GameObject*> before, after, added;
        before.reserve(4096);
        after.reserve(4096);
        added.reserve(4096);
        LiveObjects(before);
        while (game.Playing()) {
            const int64_t start = HeapAllocations();
            game.Frame();
            const int64_t made = HeapAllocations() - start;
            // Counted after the frame's figure is taken: the bookkeeping's own allocations stay out.
            LiveObjects(after);
            added.clear();
            std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                                std::back_inserter(added));
            if (!added.empty()) {
                ++burstFrames;
                burstAllocations += made;
                newObjects += static_cast<int64_t>(added.size());
                worstFrame = std::max(worstFrame, made);
            } else if (after == before) {
                ++steadyFrames;
                steadyAllocations += made;
                if (made > 0) ++steadyFramesAllocating;
            }
            std::swap(before, after);
        }
    }
    const auto per = [](int64_t n, int64_t d) {
        return benchmark::Counter(d ? static_cast<double>(n) / static_cast<double>(d) : 0.0);
    };
    state.counters["steady_frames"] = per(steadyFrames, state.iterations());
    state.counters["allocations_per_steady_frame"] = per(steadyAllocations, steadyFrames);
    state.counters["steady_frames_allocating"] = per(steadyFramesAllocating, state.iterations());
    state.counters["burst_frames"] = per(burstFrames, state.iterations());
    state.counters["allocations_per_burst_frame"] = per(burstAllocations, burstFrames);
    state.counters["allocations_per_new_object"] = per(burstAllocations, newObjects);
    state.counters["worst_frame_allocations"] = static_cast<double>(worstFrame);
}
BENCHMARK(BM_AutoplayFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
