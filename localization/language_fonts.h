#pragma once
// The fonts each language's labels are drawn with. The Hindi and Tamil fonts are the game's own
// copies (content/fonts/, made by scripts/make_indic_fonts.py with the replacement tables): they
// are drawn with the common script, so HarfBuzz places marks but reorders nothing, the tables
// having done that. They carry no Latin letters, which come from Noto Sans.
#include <string>
#include <vector>

#include "localization/all_available_languages.h"
#include "platform/text_shaping.h"

struct LanguageFont {
    engine::FontSource source;
    std::string script;  // ISO 15924 tag HarfBuzz shapes this font's runs in
};

/// Fonts in order of preference: each code point is drawn with the first that has a glyph for it.
struct LanguageFontSet {
    std::vector<LanguageFont> fonts;
};

const LanguageFontSet& FontSetFor(AllAvailableLanguages language);
