// The window's share of a frame of real play: collecting the frame from the scenes and drawing it
// (with text measured for layout), on the live title and run scenes played by the bot, under the
// offscreen driver. Reports the time of that share and its heap allocations per frame; the game's
// own update runs between measured frames, untimed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/program_start.h"
#include "autoplay/autoplay_driver.h"
#include "bench/allocation_counter.h"
#include "engine/render_collect.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/random.h"

namespace {

long Allocations() {
    return static_cast<long>(HeapAllocations());
}

// The desktop backend with drawing taken out of the engine's frame, so the benchmark draws each
// frame itself; fixed 60 Hz frames without pacing. Counts what text measuring allocates.
class UndrawnWindow : public engine::Backend {
public:
    explicit UndrawnWindow(engine::Backend& window) : window_(window) {}
    bool Open(const engine::BackendOptions& o) override { return window_.Open(o); }
    void Close() override { window_.Close(); }
    void PollEvents(std::vector<engine::InputEvent>& out) override { window_.PollEvents(out); }
    void Render(const engine::RenderFrame& frame) override { window_.Render(frame); }
    bool SaveScreenshot(const std::string& path) override { return window_.SaveScreenshot(path); }
    double Now() override { return now_; }
    float NextFrameDelta(int) override {
        now_ += 1.0 / 60.0;
        return 1.0f / 60.0f;
    }
    engine::SoundOutput& sound() override { return window_.sound(); }
    float MeasureText(const std::string& text, float size) override {
        const long before = Allocations();
        if (recordMeasuring) StartRecordingAllocationSites();
        const float w = window_.MeasureText(text, size);
        StopRecordingAllocationSites();
        const long made = Allocations() - before;
        measureAllocations += made;
        if (recordMeasuring && made > 0 && measuresPrinted < 40) {
            ++measuresPrinted;
            PrintAllocationSites(("measuring \"" + text + "\"").c_str());
        }
        return w;
    }
    bool drawsFrames() const override { return false; }

    long measureAllocations = 0;
    bool recordMeasuring = false;  // print where measuring allocates (TW_ALLOCATION_SITES=measure)
    int measuresPrinted = 0;

private:
    engine::Backend& window_;
    double now_ = 0;
};

void BM_WindowFrameDuringPlay(benchmark::State& state) {
    engine::Log::SetConsole(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto dir = std::filesystem::temp_directory_path() / "tumbleway-bench-window";
    std::filesystem::remove_all(dir);
    engine::Preferences::SetDataDirectory(dir.string());
    engine::Engine::ResetWorld();
    engine::Random::InitState(1);

    auto desktop = engine::CreateDesktopBackend();
    engine::BackendOptions options;
    options.windowWidth = static_cast<int>(state.range(0));
    options.windowHeight = static_cast<int>(state.range(1));
    options.vsync = false;
    if (!desktop || !desktop->Open(options)) {
        state.SkipWithError("no GL window here");
        return;
    }
    UndrawnWindow window(*desktop);
    {
        engine::Engine eng(window);
        AutoplayDriver bot(250);
        eng.AddEventSource([&bot](int64_t f, std::vector<engine::InputEvent>& ev) { bot.Feed(f, ev); });
        GameProgram::Start();
        engine::RenderFrame frame;
        auto drawFrame = [&] {
            engine::CollectFrame(frame);
            desktop->Render(frame);
        };
        // Past the start-up scene and into the first run, with every text and buffer in use once.
        for (int i = 0; i < 600; ++i) {
            eng.Frame();
            drawFrame();
        }
        // TW_ALLOCATION_SITES=draw prints where the first drawn frames that allocate do so.
        const char* wanted = std::getenv("TW_ALLOCATION_SITES");
        const bool sites = wanted && std::string_view(wanted) == "draw";
        window.recordMeasuring = wanted && std::string_view(wanted) == "measure";
        int sitesPrinted = 0;
        long allocations = 0, bentFrames = 0;
        window.measureAllocations = 0;
        for (auto _ : state) {
            eng.Frame();
            const long before = Allocations();
            if (sites) StartRecordingAllocationSites();
            const auto start = std::chrono::steady_clock::now();
            drawFrame();
            const auto end = std::chrono::steady_clock::now();
            StopRecordingAllocationSites();
            const long made = Allocations() - before;
            allocations += made;
            if (sites && made > 0 && sitesPrinted < 40) {
                ++sitesPrinted;
                PrintAllocationSites("drawn frame");
            }
            if (frame.environment.bend.amount != 0.0f) ++bentFrames;
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        }
        const auto frames = static_cast<double>(state.iterations());
        state.counters["allocations_per_frame"] =
            static_cast<double>(allocations + window.measureAllocations) / frames;
        state.counters["primitives"] = static_cast<double>(frame.primitives.size());
        // The track's bend and the world's fog are drawn in the same lit pass as everything else.
        state.counters["bent_frames"] = static_cast<double>(bentFrames) / frames;
        state.counters["fog_mode"] = static_cast<double>(frame.environment.fogMode);
        GameProgram::SaveNow();
        engine::Engine::ResetWorld();
    }
    desktop->Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WindowFrameDuringPlay)
    ->Args({1280, 720})
    ->Args({540, 960})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1200);

}  // namespace
