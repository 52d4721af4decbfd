#pragma once
// The languages by their member names ("EnglishUSA"), as content files, reports and analytics
// write them, and by their stored numbers.
#include <array>
#include <optional>
#include <string_view>

#include "localization/all_available_languages.h"

inline constexpr std::array<AllAvailableLanguages, 9> kAllLanguages = {
    AllAvailableLanguages::English,    AllAvailableLanguages::Hindi,
    AllAvailableLanguages::Tamil,      AllAvailableLanguages::Spanish,
    AllAvailableLanguages::Portuguese, AllAvailableLanguages::BahasaIndonesian,
    AllAvailableLanguages::Russian,    AllAvailableLanguages::Arabic,
    AllAvailableLanguages::EnglishUSA};

/// "English", "BahasaIndonesian", ...
const char* LanguageMemberName(AllAvailableLanguages language);
/// The language of a member name; nothing for any other text.
std::optional<AllAvailableLanguages> LanguageFromName(std::string_view name);
/// The language stored as `value`; nothing outside 0..8.
std::optional<AllAvailableLanguages> LanguageFromNumber(long long value);
