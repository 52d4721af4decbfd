/*
 * Reads the font settings, the catalogue and each table it lists, then holds the tables to the
 * code's keys and to the content's. Problems go to the caller's list without stopping the check,
 * and the returned text only gives counts. The tables are all read before the first comparison,
 * because content keys are measured against English, which may stand anywhere in the catalogue.
 */
#include "localization/localization_check.h"

#include <set>

#include "localization/language_names.h"
#include "localization/language_table_reader.h"
#include "localization/placeholders.h"

namespace {

std::string List(const std::set<int>& numbers) {
    std::string out;
    for (int n : numbers) out += (out.empty() ? "{" : ", {") + std::to_string(n) + "}";
    return out.empty() ? "none" : out;
}

// Two arguments give {0, 1}; none gives the empty set, so a text with any placeholder is then
// reported.
std::set<int> Expected(int arguments) {
    std::set<int> out;
    for (int i = 0; i < arguments; ++i) out.insert(i);
    return out;
}

void CheckText(const std::string& path, const std::string& key, const std::string& text,
               const std::set<int>& expected, ContentProblems& problems) {
    // Sets are compared, so order and repeats do not matter: "{1} {0} {1}" fits two arguments.
    const std::set<int> found = PlaceholdersIn(text);
    if (found != expected)
        problems.push_back({path, "languageInfo." + key,
                            "placeholders " + List(found) + " where the game fills " + List(expected)});
}

}  // namespace

std::string CheckLanguageTables(ContentProblems& problems, const std::vector<ContentKey>& contentKeys) {
    ContentFile fonts(LocalizationResourcePath(kLocalizationFontsResource), problems);
    // Fonts are registered before the tables are read, since a table's font set is reported when
    // its font is not registered.
    RegisterLocalizationFonts(fonts);
    ContentFile catalogueFile(LocalizationResourcePath(kLocalizationCatalogueResource), problems);
    const LocalizationCatalogue catalogue = ReadLocalizationCatalogue(catalogueFile);

    // Placeholders of content keys are held to English's.
    std::shared_ptr<LocalizationLanguage> english;
    std::vector<std::pair<std::string, std::shared_ptr<LocalizationLanguage>>> tables;
    for (const auto& [language, path] : catalogue.allLanguages) {
        ContentFile file(path, problems);
        auto table = ReadLanguageTable(file);
        // A table that did not open is neither compared nor counted in the summary.
        if (!table) continue;
        if (table->language != language)
            problems.push_back({path, "language",
                                std::string("expected ") + LanguageMemberName(language) +
                                    ", the language the catalogue lists it for"});
        if (language == AllAvailableLanguages::English) english = table;
        tables.emplace_back(path, table);
    }
    std::set<std::string> contentOnly;
    for (const ContentKey& ck : contentKeys)
        if (!FindLocalizationKey(ck.key)) contentOnly.insert(ck.key);
    for (const auto& [path, table] : tables) {
        for (const LocalizationKeyUse& use : AllLocalizationKeys()) {
            const std::string* text = table->Find(use.key);
            if (!text) {
                problems.push_back({path, "languageInfo", std::string("missing key '") + use.key + "'"});
                continue;
            }
            CheckText(path, use.key, *text, Expected(use.arguments), problems);
        }
        std::set<std::string> seen;
        for (const ContentKey& ck : contentKeys) {
            // A key the content names several times is checked once per table, and the message
            // gives its first place. Keys the code also uses were already held to their argument
            // count above.
            if (!seen.insert(ck.key).second || FindLocalizationKey(ck.key)) continue;
            const std::string* text = table->Find(ck.key);
            if (!text) {
                problems.push_back({path, "languageInfo", "missing key '" + ck.key + "' (" + ck.where + ")"});
                continue;
            }
            // Without an English text there is nothing to compare with; a key English lacks is
            // reported on English's own turn.
            const std::string* reference = english ? english->Find(ck.key) : nullptr;
            if (reference && table != english)
                CheckText(path, ck.key, *text, PlaceholdersIn(*reference), problems);
        }
    }
    return std::to_string(tables.size()) + " languages, " + std::to_string(AllLocalizationKeys().size()) +
           " keys of the game and " + std::to_string(contentOnly.size()) + " of the content";
}

std::string CheckLanguageTables(ContentProblems& problems) {
    return CheckLanguageTables(problems, ContentLocalizationKeys());
}
