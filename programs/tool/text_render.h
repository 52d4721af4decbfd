#pragma once
// `text render`: one label through the game's whole pipeline (lookup, placeholders, shaping, line
// breaks, the language's font set and material, right alignment) drawn into a PNG.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "localization/all_available_languages.h"

struct TextRenderRequest {
    AllAvailableLanguages language = AllAvailableLanguages::English;
    std::optional<std::string> key;  // else `text` is shown as a literal
    std::vector<std::string> arguments;
    std::string text;
    /// The label's font and material names, as an element of the interface carries them.
    std::string font = "NotoSans";
    std::string material = "NotoSans";
    int pixelSize = 64;
    std::string out;
};

/// The language of a tool code ("en", "hi", "ta", "es", "pt", "id", "ru", "ar", "en-us") or of a
/// member name ("EnglishUSA"); nothing for any other text.
std::optional<AllAvailableLanguages> TextRenderLanguage(const std::string& code);
/// The codes TextRenderLanguage knows, for the command's help.
const std::vector<std::string>& TextRenderLanguageCodes();

/// Prints the label's final text on `out` and writes the picture: 0. A key the language lacks
/// (its errors logged as the game logs them) or a picture that cannot be drawn or written: 1,
/// with `error` saying why.
int RunTextRender(const TextRenderRequest& request, std::ostream& out, std::string* error);
