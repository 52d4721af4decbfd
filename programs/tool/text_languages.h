#pragma once
// The languages the text tools know (--lang hi|ta): the game's language, its table and the
// Debian font its text is compared against.
#include <optional>
#include <string>

#include "localization/all_available_languages.h"

struct TextToolLanguage {
    std::string code;  // "hi"
    AllAvailableLanguages language;
    std::string labelsPath;      // content path of the language's table
    std::string originalFamily;  // the installed font the game's copy was made from
    std::string originalScript;  // the script HarfBuzz shapes the original text in
};

/// Nothing for a code the tools do not know.
std::optional<TextToolLanguage> FindTextToolLanguage(const std::string& code);
