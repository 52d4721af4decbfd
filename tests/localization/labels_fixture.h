/*
 * Gives each label test its own engine, scene and controlled locale. SetUp clears the locale
 * variables before the store and engine start, and TearDown takes things down in reverse and
 * restores the variables last. Tests create labels with Label and read what they show through
 * Element.
 */
#pragma once
// Localized labels on a headless engine over a fresh in-memory save store, with the shipped
// language tables: each test starts as a first launch in an English locale.
#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>

#include "localization/localized_text.h"
#include "localization/static_localization_manager.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/save_store_fixture.h"

class LabelsTest : public MemoryStoreTest {
protected:
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = getenv(name);
            // The value is copied because the pointer from getenv may not survive the unsetenv and
            // setenv calls that follow.
            savedLocale_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
        // LC_ALL and LC_MESSAGES take precedence over LANG, so this works because the loop has
        // unset them.
        setenv("LANG", "en_GB.UTF-8", 1);
        MemoryStoreTest::SetUp();
        engine::Engine::ResetWorld();
        backend = engine::CreateHeadlessBackend();
        eng = std::make_unique<engine::Engine>(*backend);
        screen = std::make_unique<engine::Scene>("Menu");
    }
    void TearDown() override {
        engine::Engine::ResetWorld();
        screen.reset();
        eng.reset();
        MemoryStoreTest::TearDown();
        for (const auto& [name, value] : savedLocale_)
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }

    /// A label on its own element, left-aligned unless told otherwise, awake.
    LocalizedText* Label(const std::string& name = "Label",
                         engine::TextAlign align = engine::TextAlign::Left) {
        engine::GameObject* obj = screen->CreateObject(name);
        auto* e = obj->AddComponent<engine::UiElement>();
        e->align = align;
        auto* label = obj->AddComponent<LocalizedText>();
        // One frame wakes the new components before the test uses the label.
        eng->Frame();
        return label;
    }
    // The label's object must have a UiElement, since the pointer is dereferenced unchecked.
    static engine::UiElement& Element(LocalizedText* label) {
        return *label->GetComponent<engine::UiElement>();
    }

    std::unique_ptr<engine::Backend> backend;
    // The engine refers to the backend, which is declared first and so destroyed after it.
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Scene> screen;

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> savedLocale_;
};
