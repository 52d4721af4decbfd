#pragma once
// A headless engine with every piece of process-wide game state put back between tests: the
// scene registry and its flags, the back-key stack, the time-scale ramp, shared variables, the
// run state and an in-memory save store over a temporary data directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/android_back.h"
#include "app/game_scenes.h"
#include "flow/game_manager.h"
#include "flow/time_scale_controller.h"
#include "foundation/game_event.h"
#include "foundation/save_data_manager.h"
#include "foundation/shared_assets.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "support/save_store_fixture.h"

/// Test failures name the run state.
inline void PrintTo(RunState state, std::ostream* os) {
    *os << RunStateName(state);
}

class AppTest : public ::testing::Test {
    TempPreferences prefs_;  // every store reset, over a temporary data folder

protected:
    using SDM = Trevik::SaveLoad::SaveDataManager;

    void SetUp() override {
        engine::Log::SetConsole(false);
        auto handler = std::make_unique<Trevik::SaveLoad::MemorySaveDataHandler>();
        store = handler.get();
        SDM::SetHandlerForTests(std::move(handler));

        engine::Random::InitState(20261223);
        ResetGameState();
        engine::Engine::ResetWorld();
        backend = engine::CreateHeadlessBackend();
        backend->Open({});
        eng = std::make_unique<engine::Engine>(*backend);
        logId_ = engine::Log::AddObserver([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) errors.push_back(text);
        });
    }

    void TearDown() override {
        engine::Log::RemoveObserver(logId_);
        for (int id : raiseObservers_) GameEvent::RemoveRaiseObserver(id);
        SceneLog() = nullptr;
        engine::Engine::ResetWorld();
        eng.reset();
        ResetGameState();
    }

    static void ResetGameState() {
        StaticSceneManager::Reset();
        StaticAndroidBackManager::Reset();
        StaticTimeScaleController::Reset();
        SharedAssets::ResetVariables();
        SetRunState(RunState::None);
    }

    /// Every scene load, unload and activation ("load:Title") into `out` until the test ends.
    /// The engine keeps its scene observers for the life of the process, so one observer
    /// forwards to whichever test is listening.
    static void RecordScenes(std::vector<std::string>& out) {
        static bool added = false;
        if (!added) {
            added = true;
            engine::SceneManager::AddObserver([](const std::string& kind, const std::string& scene) {
                if (SceneLog()) SceneLog()->push_back(kind + ":" + scene);
            });
        }
        SceneLog() = &out;
    }
    static std::vector<std::string>*& SceneLog() {
        static std::vector<std::string>* log = nullptr;
        return log;
    }

    /// Every raise of a shared event, by name, into `out`.
    void RecordRaises(std::vector<std::string>& out, const std::string& prefix = "") {
        raiseObservers_.push_back(GameEvent::AddRaiseObserver(
            [&out, prefix](const std::string& name) { out.push_back(prefix + name); }));
    }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame();
    }
    /// Runs frames until `done` holds; false when it did not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            eng->Frame();
        }
        return done();
    }

    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> eng;
    Trevik::SaveLoad::MemorySaveDataHandler* store = nullptr;
    std::vector<std::string> errors;

private:
    std::vector<int> raiseObservers_;
    int logId_ = 0;
};
