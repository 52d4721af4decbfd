// The whole game played by the bot, headless: how many times faster than real time it runs, and
// what its frames ask of the heap.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_start.h"
#include "autoplay/autoplay_driver.h"
#include "bench/allocation_counter.h"
#include "foundation/game_event.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "ui/ui_manager.h"
#include "ui/ui_view.h"

namespace {

constexpr double kGameSeconds = 600.0;
constexpr double kWarmUpSeconds = 60.0;

// A fresh game with an empty save, started from the title by the bot.
class BotGame {
public:
    BotGame() {
        engine::Log::SetConsole(false);
        std::filesystem::remove_all(Dir());
        engine::Preferences::SetDataDirectory(Dir().string());
        // As the game: saves go to the background writer.
        engine::Preferences::SetBackgroundSaves(true);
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
        engine::Preferences::SetBackgroundSaves(false);
    }
    BotGame(const BotGame&) = delete;
    BotGame& operator=(const BotGame&) = delete;

    bool Playing() const {
        return engine::Time::time() < kGameSeconds && engine::Time::frameCount() < 60 * 600 * 2;
    }
    void Frame() { engine_->Frame(); }
    /// What the game does as it quits: save, and wait until every save is on disk.
    static void Quit() { GameProgram::SaveNow(); }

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

// Ten minutes of game time, by the wall clock (the saves' disk writes included: the game quits at
// the end and waits for its saves).
void BM_AutoplayTenMinutesOfGameTime(benchmark::State& state) {
    for (auto _ : state) {
        BotGame game;
        while (game.Playing()) game.Frame();
        state.counters["game_seconds"] = engine::Time::time();
        BotGame::Quit();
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

// What a frame of the game did besides running on.
enum class FrameKind {
    Steady,  // nothing came or went, no game event, no view opening or closing, nothing saved
    Event,   // a game event (a pick-up, a swipe's action, a hit, the run's end ...), nothing new
    View,    // a screen or popup was opening or closing (its transition's steps ran)
    Save,    // the saved game was written to its file
    Burst,   // objects appeared: level pieces, a scene
};

// Whether any view of the interface is between open and closed.
bool ViewTransitioning() {
    for (const Trevik::UI::UIManager* manager : Trevik::UI::UIManager::All())
        for (const Trevik::UI::UIView* view : manager->LiveViews())
            if (view->IsTransitioning()) return true;
    return false;
}

const char* const kKindNames[] = {"steady", "event", "view", "save", "burst"};

// TW_ALLOCATION_SITES=steady (or event, view, save, burst) prints where the first allocations of
// each such frame were made, for the first frames of that kind that allocate.
int SitesKind() {
    const char* wanted = std::getenv("TW_ALLOCATION_SITES");
    if (!wanted) return -1;
    for (int i = 0; i < 5; ++i)
        if (std::string_view(wanted) == kKindNames[i]) return i;
    return -1;
}

// The same ten minutes, frame by frame: a steady frame should not touch the heap; frames where
// something happens may, and frames where level pieces appear allocate per new object.
void BM_AutoplayFrameAllocations(benchmark::State& state) {
    const int sitesKind = SitesKind();
    int sitesPrinted = 0;
    struct Tally {
        int64_t frames = 0, allocations = 0, allocating = 0;
    };
    std::array<Tally, 5> tally{};
    int64_t newObjects = 0, worstFrame = 0;
    {
        // The content tables load on first use and stay for the process: one game first, so the
        // counted one sees what every later game sees.
        BotGame warmUp;
        while (warmUp.Playing()) warmUp.Frame();
    }
    // Events are noticed through the raise hook, which costs allocations of its own (the hook
    // list is copied for each raise): measured once here and taken off each frame's figure.
    int64_t raises = 0;
    const int observer = GameEvent::AddRaiseObserver([&raises](const std::string&) { ++raises; });
    GameEvent probe("BenchProbe");
    const int64_t beforeProbe = HeapAllocations();
    probe.Raise();
    const int64_t perRaise = HeapAllocations() - beforeProbe;
    raises = 0;
    for (auto _ : state) {
        BotGame game;
        const std::filesystem::path saveFile = engine::Preferences::FilePath();
        std::error_code noFile;
        auto savedAt = std::filesystem::last_write_time(saveFile, noFile);
        std::vector<const engine::GameObject*> before, after, added;
        before.reserve(4096);
        after.reserve(4096);
        added.reserve(4096);
        LiveObjects(before);
        while (game.Playing()) {
            raises = 0;
            const bool viewBefore = ViewTransitioning();
            const int64_t start = HeapAllocations();
            if (sitesKind >= 0) StartRecordingAllocationSites();
            game.Frame();
            // A save's write belongs to its frame (the writer's own allocations included), and the
            // file's time below shows it.
            engine::Preferences::Flush();
            StopRecordingAllocationSites();
            const int64_t made = HeapAllocations() - start - perRaise * raises;
            // Looked at after the frame's figure is taken: the bookkeeping's own allocations stay out.
            LiveObjects(after);
            added.clear();
            std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                                std::back_inserter(added));
            const auto writtenAt = std::filesystem::last_write_time(saveFile, noFile);
            FrameKind kind = FrameKind::Steady;
            if (!added.empty()) {
                kind = FrameKind::Burst;
                newObjects += static_cast<int64_t>(added.size());
                worstFrame = std::max(worstFrame, made);
            } else if (writtenAt != savedAt) {
                kind = FrameKind::Save;
            } else if (raises > 0 || after != before) {
                kind = FrameKind::Event;
            } else if (viewBefore || ViewTransitioning()) {
                kind = FrameKind::View;
            }
            savedAt = writtenAt;
            // The first minute (the first run) is warm-up as well: a fresh engine's and bot's
            // working lists grow to their size then.
            if (engine::Time::time() < kWarmUpSeconds) {
                std::swap(before, after);
                continue;
            }
            if (static_cast<int>(kind) == sitesKind && made > 0 && sitesPrinted < 40) {
                ++sitesPrinted;
                const std::string heading = std::string(kKindNames[sitesKind]) + " frame " +
                                            std::to_string(engine::Time::frameCount()) + " (" +
                                            std::to_string(made) + " allocations)";
                PrintAllocationSites(heading.c_str());
            }
            Tally& t = tally[static_cast<size_t>(kind)];
            ++t.frames;
            t.allocations += made;
            if (made > 0) ++t.allocating;
            std::swap(before, after);
        }
    }
    GameEvent::RemoveRaiseObserver(observer);
    const auto per = [](int64_t n, int64_t d) {
        return benchmark::Counter(d ? static_cast<double>(n) / static_cast<double>(d) : 0.0);
    };
    const auto report = [&](const char* name, FrameKind kind) {
        const Tally& t = tally[static_cast<size_t>(kind)];
        const std::string n(name);
        state.counters[n + "_frames"] = per(t.frames, state.iterations());
        state.counters["allocations_per_" + n + "_frame"] = per(t.allocations, t.frames);
        state.counters[n + "_frames_allocating"] = per(t.allocating, state.iterations());
    };
    report("steady", FrameKind::Steady);
    report("event", FrameKind::Event);
    report("view", FrameKind::View);
    report("burst", FrameKind::Burst);
    state.counters["save_frames"] =
        per(tally[static_cast<size_t>(FrameKind::Save)].frames, state.iterations());
    state.counters["allocations_per_new_object"] =
        per(tally[static_cast<size_t>(FrameKind::Burst)].allocations, newObjects);
    state.counters["worst_frame_allocations"] = static_cast<double>(worstFrame);
}
BENCHMARK(BM_AutoplayFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
