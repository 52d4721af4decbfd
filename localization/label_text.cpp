/*
 * Looks up a key in a language table, fills the placeholders of its text and shapes the result for
 * display; a missing key is logged and gives nothing.
 */
#include "localization/label_text.h"

#include "foundation/logger.h"
#include "localization/language_names.h"
#include "localization/language_shaping.h"
#include "localization/placeholders.h"

std::optional<std::string> LocalizedLabelText(const LocalizationLanguage& table, const std::string& key,
                                              const std::vector<std::string>& arguments,
                                              const engine::GameObject* label) {
    const std::string* pattern = table.Find(key);
    if (!pattern) {
        const std::string error = std::string("Language Error: ") +
                                  " Language: " + LanguageMemberName(table.language) + " ID : " + key +
                                  " ID not found";
        label ? Logger::LogError(error, label) : Logger::LogError(error);
        label ? Logger::LogError("info was null", label) : Logger::LogError("info was null");
        return std::nullopt;
    }
    // Filling comes before shaping, so that the arguments are rewritten or reordered together with
    // the text around them.
    return DisplayText(table.language, FillPlaceholders(*pattern, arguments));
}
