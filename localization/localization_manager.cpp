/*
 * Loads tables on demand through the catalogue and caches them in loaded_. A switch replaces the
 * current table and language, tells the caller, then trims the cache to the current table. Loading
 * all offered languages fills the same cache until the next trim. The current table is never null:
 * it starts empty, so lookups before the first switch find no text.
 */
#include "localization/localization_manager.h"

#include "foundation/content_reader.h"
#include "localization/language_names.h"
#include "localization/language_table_reader.h"
#include "platform/content.h"

LocalizationManager::LocalizationManager(LocalizationCatalogue catalogue)
    : catalogue_(std::move(catalogue)),
      currentlyLoadedLocalization(std::make_shared<LocalizationLanguage>()) {}

std::shared_ptr<const LocalizationLanguage> LocalizationManager::Load(AllAvailableLanguages language) {
    if (auto it = loaded_.find(language); it != loaded_.end()) return it->second;
    const auto path = catalogue_.TablePath(language);
    if (!path) return nullptr;
    ContentProblems problems;
    ContentFile file(*path, problems);
    std::shared_ptr<LocalizationLanguage> table = ReadLanguageTable(file);
    LogContentProblems(std::string("Language table ") + LanguageMemberName(language), problems);
    engine::Content::Release(*path);  // the table keeps what it needs
    // A failed read is not cached, so the next request tries the file again.
    if (!table) return nullptr;
    if (table->language != language) {
        LogContentProblems("Language table", {{*path, "language",
                                               std::string("expected ") + LanguageMemberName(language) +
                                                   ", the language the catalogue lists it for"}});
        // The catalogue's language wins, so the table agrees with its key in loaded_.
        table->language = language;
    }
    loaded_[language] = table;
    return table;
}

void LocalizationManager::LoadNewLanguage(AllAvailableLanguages language,
                                          const std::function<void()>& onChanged) {
    if (!catalogue_.TablePath(language)) language = AllAvailableLanguages::English;
    std::shared_ptr<const LocalizationLanguage> table = Load(language);
    if (!table && language != AllAvailableLanguages::English) {
        language = AllAvailableLanguages::English;
        table = Load(language);
    }
    if (!table) table = std::make_shared<LocalizationLanguage>();  // labels keep their texts
    currentlyLoadedLocalization = table;
    currentlyLoadedLanguage = language;
    // Called once table and language are both set, so the callback reads the new ones.
    if (onChanged) onChanged();
    UnloadAllUnusedLanguagues();
}

void LocalizationManager::UnloadAllUnusedLanguagues() {
    for (auto it = loaded_.begin(); it != loaded_.end();)
        it = it->second == currentlyLoadedLocalization ? std::next(it) : loaded_.erase(it);
}

std::map<AllAvailableLanguages, std::shared_ptr<const LocalizationLanguage>>
LocalizationManager::LoadAllLanguages() {
    std::map<AllAvailableLanguages, std::shared_ptr<const LocalizationLanguage>> all;
    for (AllAvailableLanguages language : catalogue_.allAvailableLanguages)
        if (auto table = Load(language)) all[language] = table;
    return all;
}

std::optional<LocalizationInfo> LocalizationManager::GetLocalization(const std::string& key) const {
    return currentlyLoadedLocalization->GetLanguage(key);
}
