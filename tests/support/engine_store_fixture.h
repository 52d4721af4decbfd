#pragma once
// A headless engine over a fresh progress store, for tests of run and screen pieces that both
// live in the world and touch the saved game. Listeners it registers end with the test.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/game_event.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "support/save_store_fixture.h"

class EngineStoreTest : public ProgressStoreTest {
protected:
    void SetUp() override {
        ProgressStoreTest::SetUp();
        engine::Engine::ResetWorld();
        backend = engine::CreateHeadlessBackend();
        eng = std::make_unique<engine::Engine>(*backend);
    }
    void TearDown() override {
        for (auto& [event, listener] : listeners) event->UnregisterListener(listener.get());
        listeners.clear();
        engine::Engine::ResetWorld();
        eng.reset();
        ProgressStoreTest::TearDown();
    }

    /// Runs `response` on every raise of `event` until the test ends.
    void Listen(GameEvent& event, std::function<void()> response) {
        auto listener = std::make_unique<GameEventListener>(&event, std::move(response));
        event.RegisterListener(listener.get());
        listeners.emplace_back(&event, std::move(listener));
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame();
    }

    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> eng;

private:
    std::vector<std::pair<GameEvent*, std::unique_ptr<GameEventListener>>> listeners;
};
