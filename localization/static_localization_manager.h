#pragma once
// The process-wide localization state: the catalogue, the loaded language and the saved choice
// ("_LocalizationSaveData"). Loads on first use: the font settings and the catalogue are read,
// the saved language (or, on a first launch, the one the device's locale names) is loaded and
// stored. Every language load notifies the live labels, which re-render before it returns.
#include <functional>
#include <optional>
#include <string>

#include "localization/localization_manager.h"
#include "localization/localization_save_data.h"

class StaticLocalizationManager {
public:
    static constexpr const char* SaveDataKey = "_LocalizationSaveData";

    /// The current table's entry for `key`.
    static std::optional<LocalizationInfo> GetLocalization(const std::string& key);
    /// Stores the choice, loads the language (English when the catalogue lacks it or does not
    /// offer it), saves. Every label has re-rendered when it returns.
    static void LoadNewLanguage(AllAvailableLanguages language);
    static const LocalizationLanguage& GetCurrentLanguage();
    static LocalizationManager& localizationManager();
    static const AllLocalizationLocalData& allLoadedData();

    /// OnlanguageChanged: raised after every language load, in the order of subscription.
    static int AddLanguageChangedListener(std::function<void()> listener);
    static void RemoveLanguageChangedListener(int id);

    /// True once the first use has loaded everything.
    static bool Started();
    static void ResetForTests();
};
