#pragma once
// The language catalogue as authored ("LocalizationManager"): each language's table, flag and
// device codes, and the languages offered to the player.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "localization/all_available_languages.h"
#include "platform/render.h"

/// A flag, drawn as stripes of colour from top to bottom.
struct LanguageFlag {
    std::vector<engine::Color> stripes;
};

struct LocalizationCatalogue {
    /// Language -> content path of its table, in authored order.
    std::vector<std::pair<AllAvailableLanguages, std::string>> allLanguages;
    std::vector<std::pair<AllAvailableLanguages, LanguageFlag>> allLanguagesIcons;
    /// Language -> [language code, optional region code], upper case, visited in this order.
    std::vector<std::pair<AllAvailableLanguages, std::vector<std::string>>> allLanguageCodes;
    std::vector<AllAvailableLanguages> allAvailableLanguages;

    /// The table's content path; nothing when the catalogue has no table for the language.
    std::optional<std::string> TablePath(AllAvailableLanguages language) const;
    bool Offers(AllAvailableLanguages language) const;
    const LanguageFlag* Flag(AllAvailableLanguages language) const;
};
