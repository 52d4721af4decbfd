#pragma once
// The language catalogue at run time: which tables are loaded. Only the current language's table
// stays loaded, except while the language popup holds them all.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "localization/localization_catalogue.h"
#include "localization/localization_language.h"

class LocalizationManager {
public:
    LocalizationManager() : LocalizationManager(LocalizationCatalogue{}) {}
    explicit LocalizationManager(LocalizationCatalogue catalogue);

    /// Loads the language (English when the catalogue has no table for it; an empty English table
    /// when no table can be read), remembers it, calls `onChanged`, then unloads every other table.
    void LoadNewLanguage(AllAvailableLanguages language, const std::function<void()>& onChanged = {});
    void UnloadAllUnusedLanguagues();
    /// Every offered language's table, loaded.
    std::map<AllAvailableLanguages, std::shared_ptr<const LocalizationLanguage>> LoadAllLanguages();
    const std::vector<AllAvailableLanguages>& GetAvailableLanguages() const {
        return catalogue_.allAvailableLanguages;
    }
    const LocalizationCatalogue& catalogue() const { return catalogue_; }
    const LanguageFlag* GetFlag(AllAvailableLanguages language) const { return catalogue_.Flag(language); }
    const LocalizationLanguage& GetCurrentLanguage() const { return *currentlyLoadedLocalization; }
    AllAvailableLanguages currentLanguage() const { return currentlyLoadedLanguage; }
    std::optional<LocalizationInfo> GetLocalization(const std::string& key) const;
    /// How many tables are loaded now.
    std::size_t loadedCount() const { return loaded_.size(); }

private:
    std::shared_ptr<const LocalizationLanguage> Load(AllAvailableLanguages language);

    LocalizationCatalogue catalogue_;
    std::map<AllAvailableLanguages, std::shared_ptr<const LocalizationLanguage>> loaded_;
    std::shared_ptr<const LocalizationLanguage> currentlyLoadedLocalization;
    AllAvailableLanguages currentlyLoadedLanguage = AllAvailableLanguages::English;
};
