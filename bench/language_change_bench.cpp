// A language change with 200 live labels: the new table loaded, and every label looks its key up,
// fills its placeholders and is shaped again (goal: under 5 ms). Nothing is drawn; the choice is
// saved into memory.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/save_data_manager.h"
#include "localization/localization_keys.h"
#include "localization/localized_text.h"
#include "localization/static_localization_manager.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace {
void BM_LanguageChangeTwoHundredLabels(benchmark::State& state) {
    engine::Log::SetConsole(false);
    using Trevik::SaveLoad::SaveDataManager;
    SaveDataManager::SetHandlerForTests(std::make_unique<Trevik::SaveLoad::MemorySaveDataHandler>());
    StaticLocalizationManager::ResetForTests();
    engine::Engine::ResetWorld();
    auto backend = engine::CreateHeadlessBackend();
    engine::Engine eng(*backend);
    engine::Scene scene("Menu");
    // The game's keys in turn, numbers in their placeholders, as the screens set them.
    const auto keys = AllLocalizationKeys();
    std::vector<LocalizedText*> labels;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* obj = scene.CreateObject("Label" + std::to_string(i));
        obj->AddComponent<engine::UiElement>()->align = engine::TextAlign::Left;
        auto* label = obj->AddComponent<LocalizedText>();
        const LocalizationKeyUse& key = keys[static_cast<std::size_t>(i) % keys.size()];
        std::vector<std::string> arguments;
        for (int a = 0; a < key.arguments; ++a) arguments.push_back(std::to_string(1200 + i + a));
        label->SetLocalizedText(key.key, arguments);
        labels.push_back(label);
    }
    eng.Frame();
    // Hindi and Arabic by turns: both are shaped, so every label does the whole work.
    bool hindi = false;
    for (auto _ : state) {
        hindi = !hindi;
        StaticLocalizationManager::LoadNewLanguage(hindi ? AllAvailableLanguages::Hindi
                                                         : AllAvailableLanguages::Arabic);
        benchmark::DoNotOptimize(labels.back()->text().data());
    }
    state.counters["labels"] = static_cast<double>(labels.size());
    labels.clear();
    engine::Engine::ResetWorld();
    StaticLocalizationManager::ResetForTests();
    SaveDataManager::SetHandlerForTests(nullptr);
}
BENCHMARK(BM_LanguageChangeTwoHundredLabels)->Unit(benchmark::kMillisecond);
}  // namespace
