#include "localization/language_shaping.h"

#include "localization/static_hindi_localizer.h"
#include "localization/static_tamil_localizer.h"
#include "platform/arabic_shaping.h"

namespace {

constexpr std::string_view kLineBreak = "\\n";  // backslash and n, as the tables write it

}  // namespace

std::string ShapeForLanguage(AllAvailableLanguages language, const std::string& text) {
    switch (language) {
        case AllAvailableLanguages::Hindi:
            return StaticHindiLocalizer::Fix(text);
        case AllAvailableLanguages::Tamil:
            return StaticTamilLocalizer::Fix(text);
        default:
            return text;
    }
}

std::string DisplayText(AllAvailableLanguages language, const std::string& text) {
    const bool arabic = language == AllAvailableLanguages::Arabic;
    const std::string shaped = arabic ? text : ShapeForLanguage(language, text);
    if (!arabic && shaped.find(kLineBreak) == std::string::npos) return shaped;
    // Lines are split before Arabic is reordered: reordered, the two characters of a line break
    // would swap and never be found.
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t cut = shaped.find(kLineBreak, at);
        const std::string line = shaped.substr(at, cut == std::string::npos ? std::string::npos : cut - at);
        out += arabic ? engine::ShapeArabicLine(line) : line;
        if (cut == std::string::npos) break;
        out += '\n';
        at = cut + kLineBreak.size();
    }
    return out;
}
