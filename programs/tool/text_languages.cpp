/*
 * Maps the exact codes hi and ta to the label table, original font family and script that shaping
 * and comparison use; other codes yield nothing.
 */
#include "programs/tool/text_languages.h"

std::optional<TextToolLanguage> FindTextToolLanguage(const std::string& code) {
    if (code == "hi")
        return TextToolLanguage{code, AllAvailableLanguages::Hindi, "localization/languages/Hindi.json",
                                "Noto Sans Devanagari", "Deva"};
    if (code == "ta")
        return TextToolLanguage{code, AllAvailableLanguages::Tamil, "localization/languages/Tamil.json",
                                "Noto Sans Tamil", "Taml"};
    return std::nullopt;
}
