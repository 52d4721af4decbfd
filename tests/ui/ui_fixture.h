/*
 * Gives each interface test a headless engine, an active scene and a content folder of its own,
 * set up before the test body and taken down after it. A test writes templates into the folder,
 * opens them through a manager made here and steps the frames by hand, so engine time moves only
 * when the test asks for it. Log lines above or beside the Info level gather in a list the test
 * can search. The world, the view types and the back handlers belong to the whole process, so they
 * are reset both before and after a test.
 */
#pragma once
// A headless engine with a small content folder of its own for interface tests: write the view
// templates a test needs, open them through a manager, run frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/static_android_back_manager.h"
#include "platform/backend.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "ui/english_texts.h"
#include "ui/ui_manager.h"
#include "ui/view_types.h"

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        original_ = engine::Content::Root();
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter keeps the
        // tests of one program apart: the third test of process 500 works in tw-ui-500-3.
        dir_ = std::filesystem::temp_directory_path() /
               ("tw-ui-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Content::SetRoot(dir_.string());
        Write("ui/modal_blocker.json",
              R"({"root": {"name": "ModalBlocker", "rect": [0, 0, 1080, 1920], "color": [0, 0, 0, 0.5]}})");
        Trevik::UI::ViewTypes::Reset();
        Trevik::UI::ViewTypes::RegisterFrameworkViews();
        Trevik::UI::ReloadEnglishTexts();
        StaticAndroidBackManager::Reset();
        engine::Engine::ResetWorld();
        backend = engine::CreateHeadlessBackend();
        backend->Open({});
        eng = std::make_unique<engine::Engine>(*backend);
        // The observer holds a pointer to the fixture, so teardown has to remove it before the
        // fixture is gone.
        logId_ = engine::Log::AddObserver([this](engine::LogLevel level, const std::string& text) {
            if (level != engine::LogLevel::Info) log.push_back(text);
        });
        scene = engine::SceneManager::GetActiveScene();
        if (!scene) {
            engine::SceneManager::Register("UiTest", [](engine::Scene&) {});
            engine::SceneManager::LoadScene("UiTest");
            scene = engine::SceneManager::GetActiveScene();
        }
    }

    void TearDown() override {
        engine::Log::RemoveObserver(logId_);
        engine::Engine::ResetWorld();
        eng.reset();
        StaticAndroidBackManager::Reset();
        Trevik::UI::ViewTypes::Reset();
        engine::Content::SetRoot(original_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Takes a path relative to the test's folder and makes the folders above it. The temporary
    // stream closes at the end of its statement, so the whole text is written before the path is
    // released.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir_ / path).parent_path());
        std::ofstream(dir_ / path) << text;
        engine::Content::Release(path);
    }

    /// A manager with a screen layer and an overlay layer.
    Trevik::UI::UIManager* MakeManager() {
        auto* root = scene->CreateObject("Interface");
        auto* manager = root->AddComponent<Trevik::UI::UIManager>();
        manager->screenLayer = root->CreateChild("Screens")->transform();
        manager->overlayLayer = root->CreateChild("Overlay")->transform();
        return manager;
    }

    // RunSeconds ends up here after rounding to the nearest whole frame: 0.3 s makes 18 frames
    // even if the product falls a hair short of 18.
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame();
    }
    /// Frames for `seconds` of 1/60 s each.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    bool Logged(const std::string& text) const {
        for (const auto& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Declared before the engine built on it, so it is destroyed after it.
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> eng;
    engine::Scene* scene = nullptr;
    std::vector<std::string> log;

private:
    std::filesystem::path dir_;
    std::string original_;
    int logId_ = 0;
};
