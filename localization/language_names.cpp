/*
 * Converts languages to and from their member names and stored numbers. The names are written only
 * in LanguageMemberName; LanguageFromName searches them through kAllLanguages, so a new language
 * has to be added to both.
 */
#include "localization/language_names.h"

const char* LanguageMemberName(AllAvailableLanguages language) {
    switch (language) {
        case AllAvailableLanguages::English:
            return "English";
        case AllAvailableLanguages::Hindi:
            return "Hindi";
        case AllAvailableLanguages::Tamil:
            return "Tamil";
        case AllAvailableLanguages::Spanish:
            return "Spanish";
        case AllAvailableLanguages::Portuguese:
            return "Portuguese";
        case AllAvailableLanguages::BahasaIndonesian:
            return "BahasaIndonesian";
        case AllAvailableLanguages::Russian:
            return "Russian";
        case AllAvailableLanguages::Arabic:
            return "Arabic";
        case AllAvailableLanguages::EnglishUSA:
            return "EnglishUSA";
    }
    // Reached only by a value that is none of the members.
    return "English";
}

std::optional<AllAvailableLanguages> LanguageFromName(std::string_view name) {
    // The match is exact, including case: "english" gives nothing.
    for (AllAvailableLanguages l : kAllLanguages)
        if (name == LanguageMemberName(l)) return l;
    return std::nullopt;
}

std::optional<AllAvailableLanguages> LanguageFromNumber(long long value) {
    // Relies on the stored numbers running from 0 without gaps: with nine languages, 8 is accepted
    // and 9 refused.
    if (value < 0 || value >= static_cast<long long>(kAllLanguages.size())) return std::nullopt;
    return static_cast<AllAvailableLanguages>(value);
}
