// A headless frame of the run's interface: the in-run screen with its score set every frame and
// the power-up timer running. The score label changes text only when the number does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/run_assets.h"
#include "app/scenes/run_pick_ups.h"
#include "bench/allocation_counter.h"
#include "flow/game_play_session.h"
#include "flow/screens/ui_gameplay_screen.h"
#include "flow/screens/ui_manager_in_game_screen.h"
#include "foundation/shared_assets.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "run_objects/power_ups/power_up_timer.h"
#include "run_objects/power_ups/power_up_ui_manager.h"
#include "ui/number_format.h"

namespace {

// Brings up the real screen and its timer, checks that both are showing, and then times the
// engine's frame alone.
void BM_InterfaceFrameInRunScreen(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Engine::ResetWorld();
    auto backend = engine::CreateHeadlessBackend();
    auto eng = std::make_unique<engine::Engine>(*backend);
    RegisterRunScreenViews();
    engine::SceneManager::Register("InterfaceBench", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("InterfaceBench");
    engine::Scene& scene = *engine::SceneManager::GetActiveScene();

    // The manager is given only a pointer to this, so it must outlive the frames run below.
    GamePlaySession session;
    session.StartNewSession();
    auto* root = scene.CreateObject("Interface");
    auto* manager = root->AddComponent<UIManagerInGameScreen>();
    manager->screenLayer = root->CreateChild("ScreenLayer")->transform();
    manager->overlayLayer = root->CreateChild("OverlayLayer")->transform();
    manager->context.session = &session;
    PowerUpUIManager* timer = nullptr;
    // Set before Setup so that it is in place when views are created; it attaches the timer
    // display once the gameplay screen turns up.
    manager->onViewCreated = [&](Trevik::UI::UIView& view) {
        if (auto* gameplay = dynamic_cast<UIGameplayScreen*>(&view))
            timer = AddPowerUpTimerDisplay(scene, gameplay->powerUpArea());
    };
    manager->Setup();
    // One second of the headless clock, at 1/60 s a frame.
    for (int i = 0; i < 60; ++i) eng->Frame();  // opened, its pop-in over
    FloatVariable& usage = SharedAssets::Float(SharedNames::PowerUpUsage_magnet);
    usage.RuntimeValue = 1;
    if (timer) timer->SpawnMagnetPowerUp();
    eng->Frame();

    UIGameplayScreen* screen = manager->GameplayScreen();
    // Checked before the loop, so a missing screen ends in an error instead of a flatteringly
    // quick result.
    if (!screen || !screen->IsOpen() || !timer || !timer->powerUpUI->gameObject()->activeSelf()) {
        state.SkipWithError("the in-run screen with its power-up timer did not come up");
        return;
    }
    GameSessionData& run = *session.GameSession();
    int64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        // As a run goes: the score climbs by a unit every few frames, the power-up's time runs down.
        run.DistanceTravelled += 0.25f;
        // The cast drops the fraction, so steps of 0.25 change the score on one frame in four:
        // 0.75 still shows 0, and 1.0 shows 1.
        run.Score = static_cast<int32_t>(run.DistanceTravelled);
        // Jumps back to 1 at 0.01 or below, so this countdown never reaches zero and the timer
        // keeps having work.
        usage.RuntimeValue = usage.RuntimeValue > 0.01f ? usage.RuntimeValue - 0.001f : 1.0f;
        // The counter is read outside the two clock readings, so counting stays out of the time.
        const int64_t before = HeapAllocations();
        const auto start = std::chrono::steady_clock::now();
        eng->Frame();
        const auto end = std::chrono::steady_clock::now();
        allocations += HeapAllocations() - before;
        ++frames;
        // Manual timing needs this on every iteration; the score and timer updates above are left
        // out.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    // Guards against a frame that is cheap only because the label stopped following the score.
    if (screen->_scoreText->text() != Trevik::UI::FormatN0(run.Score))
        state.SkipWithError("the score label fell behind");
    state.counters["allocations_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(frames, 1)));
    // This variable is shared beyond the benchmark, so it is put back to zero.
    usage.RuntimeValue = 0;
    // The engine goes first, while the world it ran still exists.
    eng.reset();
    engine::Engine::ResetWorld();
}
BENCHMARK(BM_InterfaceFrameInRunScreen)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
