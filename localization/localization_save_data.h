#pragma once
// The saved language choice, "_LocalizationSaveData": {"currentLanguageSelected": n}.
#include <string>

#include "localization/all_available_languages.h"

struct AllLocalizationLocalData {
    int currentLanguageSelected = 0;  // an AllAvailableLanguages value

    std::string ToJson() const;
    /// "" when `text` is a record of a language the game has (0..8), read into `out`; otherwise
    /// what is wrong with it, `out` untouched. A record without the member reads as English.
    static std::string Read(const std::string& text, AllLocalizationLocalData& out);
};
