#include "localization/static_localization_manager.h"

#include <utility>
#include <vector>

#include "foundation/content_reader.h"
#include "foundation/logger.h"
#include "foundation/process_reset.h"
#include "foundation/save_data_manager.h"
#include "localization/device_locale.h"
#include "localization/language_detection.h"
#include "localization/language_events.h"
#include "localization/language_names.h"
#include "localization/language_table_reader.h"

using Trevik::SaveLoad::SaveDataManager;

namespace {

struct Listener {
    int id = 0;
    std::function<void()> call;
};

struct State {
    bool started = false;
    bool starting = false;
    LocalizationManager manager;
    AllLocalizationLocalData data;
    std::vector<Listener> listeners;
    int nextId = 1;
    int reloadCallback = 0;
};

State& S() {
    static State s;
    return s;
}

[[maybe_unused]] const bool kResetRegistered =
    Trevik::RegisterProcessReset(&StaticLocalizationManager::ResetForTests);

void RaiseLanguageChanged() {
    // By index: a label may subscribe or leave while the others re-render.
    auto& listeners = S().listeners;
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        if (!listeners[i].call) continue;
        const std::function<void()> call = listeners[i].call;
        call();
    }
    std::erase_if(listeners, [](const Listener& l) { return !l.call; });
}

// The stored choice; English (stored back) for a record that cannot be used. `first` is set when
// nothing was stored.
AllAvailableLanguages ReadStoredLanguage(bool& first) {
    first = false;
    const std::string text = SaveDataManager::ReadString(StaticLocalizationManager::SaveDataKey);
    if (text.empty()) {
        first = true;
        return AllAvailableLanguages::English;
    }
    AllLocalizationLocalData read;
    if (std::string problem = AllLocalizationLocalData::Read(text, read); !problem.empty()) {
        SaveDataManager::KeepBadRecord(StaticLocalizationManager::SaveDataKey, text, problem);
        return AllAvailableLanguages::English;
    }
    const AllAvailableLanguages language = *LanguageFromNumber(read.currentLanguageSelected);
    if (!S().manager.catalogue().Offers(language)) {
        Logger::LogWarning(std::string("The saved language ") + LanguageMemberName(language) +
                           " is not offered: English is loaded");
        return AllAvailableLanguages::English;
    }
    return language;
}

void LoadStoredLanguage() {
    bool first = false;
    AllAvailableLanguages language = ReadStoredLanguage(first);
    if (first) {
        language = DetectLanguage(S().manager.catalogue(), CurrentDeviceLocale());
        LogLanguageEvent("System_Language_Set", {{"Language", LanguageMemberName(language)}});
    }
    StaticLocalizationManager::LoadNewLanguage(language);
}

State& Ready() {
    State& s = S();
    if (s.started || s.starting) return s;
    s.starting = true;
    ContentProblems problems;
    {
        ContentFile fonts(LocalizationResourcePath(kLocalizationFontsResource), problems);
        RegisterLocalizationFonts(fonts);
        ContentFile catalogue(LocalizationResourcePath(kLocalizationCatalogueResource), problems);
        s.manager = LocalizationManager(ReadLocalizationCatalogue(catalogue));
    }
    LogContentProblems("Localization", problems);
    LoadStoredLanguage();
    s.reloadCallback = SaveDataManager::RegisterReloadCallback(LoadStoredLanguage);
    s.starting = false;
    s.started = true;
    return s;
}

}  // namespace

std::optional<LocalizationInfo> StaticLocalizationManager::GetLocalization(const std::string& key) {
    return Ready().manager.GetLocalization(key);
}

void StaticLocalizationManager::LoadNewLanguage(AllAvailableLanguages language) {
    State& s = Ready();
    if (!s.manager.catalogue().Offers(language)) language = AllAvailableLanguages::English;
    s.manager.LoadNewLanguage(language, RaiseLanguageChanged);
    // What was loaded is what is stored, so the popup always finds it among the offered ones.
    s.data.currentLanguageSelected = static_cast<int>(s.manager.currentLanguage());
    SaveDataManager::WriteString(SaveDataKey, s.data.ToJson());
    SaveDataManager::Save();
}

const LocalizationLanguage& StaticLocalizationManager::GetCurrentLanguage() {
    return Ready().manager.GetCurrentLanguage();
}

LocalizationManager& StaticLocalizationManager::localizationManager() {
    return Ready().manager;
}

const AllLocalizationLocalData& StaticLocalizationManager::allLoadedData() {
    return Ready().data;
}

int StaticLocalizationManager::AddLanguageChangedListener(std::function<void()> listener) {
    State& s = S();
    const int id = s.nextId++;
    s.listeners.push_back({id, std::move(listener)});
    return id;
}

void StaticLocalizationManager::RemoveLanguageChangedListener(int id) {
    for (Listener& l : S().listeners)
        if (l.id == id) l.call = nullptr;  // erased after the notification that may be running
}

bool StaticLocalizationManager::Started() {
    return S().started;
}

void StaticLocalizationManager::ResetForTests() {
    // Labels still alive keep their subscriptions: they unsubscribe when they go.
    auto listeners = std::move(S().listeners);
    const int nextId = S().nextId;
    S() = State{};
    S().listeners = std::move(listeners);
    S().nextId = nextId;
}
