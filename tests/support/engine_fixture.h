/*
 * Gives each test a new engine over a headless backend, starting from a reset world, and steps it
 * frame by frame.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"

// A headless engine, torn down between tests.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Engine::ResetWorld();
        backend = engine::CreateHeadlessBackend();
        eng = std::make_unique<engine::Engine>(*backend);
    }
    void TearDown() override {
        engine::Engine::ResetWorld();
        eng.reset();
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame();
    }
    // Declared before eng, which is built on it, so it is destroyed after it.
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> eng;
};
