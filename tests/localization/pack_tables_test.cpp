// The game's own Hindi and Tamil tables, as the labels use them through the language's shaping.
#include <gtest/gtest.h>

#include "localization/language_fonts.h"
#include "localization/language_shaping.h"
#include "localization/localization_fixture.h"
#include "localization/static_hindi_localizer.h"
#include "localization/static_tamil_localizer.h"
#include "localization/utf8.h"

namespace {

bool IsPrivateUse(char32_t cp) {
    return cp >= 0xE000 && cp <= 0xF8FF;
}

std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) out.push_back(utf8::Next(s, i));
    return out;
}

TEST(PackTables, LoadWholeAndQuietly) {
    ShapingLog log;
    EXPECT_FALSE(StaticHindiLocalizer::Table().empty());
    EXPECT_FALSE(StaticTamilLocalizer::Table().empty());
    EXPECT_TRUE(log.warnings.empty()) << log.Warnings();
}

TEST(PackTables, VowelSignsDrawnBeforeTheirConsonantComeFirst) {
    // खि: the i sign (a private-use glyph chosen for the consonant's width) goes before ख.
    const auto hindi = CodePoints(ShapeForLanguage(AllAvailableLanguages::Hindi, "खि"));
    ASSERT_EQ(hindi.size(), 2u);
    EXPECT_TRUE(IsPrivateUse(hindi[0]));
    EXPECT_EQ(hindi[1], U'\u0916');
    // செ: the e sign, which Tamil writes first, goes before ச.
    EXPECT_EQ(ShapeForLanguage(AllAvailableLanguages::Tamil, "செ"), "\u0BC6\u0B9A");
}

TEST(PackTables, OnlyHindiAndTamilAreRewritten) {
    for (auto language : {AllAvailableLanguages::English, AllAvailableLanguages::Spanish,
                          AllAvailableLanguages::EnglishUSA}) {
        EXPECT_EQ(ShapeForLanguage(language, "खि செ Play"), "खि செ Play");
        ASSERT_EQ(FontSetFor(language).fonts.size(), 1u);
        EXPECT_EQ(FontSetFor(language).fonts[0].source.systemFamily, "Noto Sans");
    }
    EXPECT_EQ(StaticHindiLocalizer::Fix("Play 3"), "Play 3");
    // Each Indic font set draws with the common script and falls back to Noto Sans for Latin.
    for (auto language : {AllAvailableLanguages::Hindi, AllAvailableLanguages::Tamil}) {
        const LanguageFontSet& set = FontSetFor(language);
        ASSERT_EQ(set.fonts.size(), 2u);
        EXPECT_EQ(set.fonts[0].script, "Zyyy");
        EXPECT_FALSE(set.fonts[0].source.contentPath.empty());
        EXPECT_EQ(set.fonts[1].source.systemFamily, "Noto Sans");
    }
}

}  // namespace
