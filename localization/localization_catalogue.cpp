/*
 * Linear searches over the catalogue's authored lists. The path and flag lookups take the first
 * entry for a language.
 */
#include "localization/localization_catalogue.h"

#include <algorithm>

std::optional<std::string> LocalizationCatalogue::TablePath(AllAvailableLanguages language) const {
    for (const auto& [l, path] : allLanguages)
        if (l == language) return path;
    return std::nullopt;
}

bool LocalizationCatalogue::Offers(AllAvailableLanguages language) const {
    return std::find(allAvailableLanguages.begin(), allAvailableLanguages.end(), language) !=
           allAvailableLanguages.end();
}

// Points into allLanguagesIcons, so the result is good only while that list is unchanged.
const LanguageFlag* LocalizationCatalogue::Flag(AllAvailableLanguages language) const {
    for (const auto& [l, flag] : allLanguagesIcons)
        if (l == language) return &flag;
    return nullptr;
}
