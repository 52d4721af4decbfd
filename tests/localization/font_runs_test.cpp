// Splitting a line into font runs by glyph coverage.
#include "localization/font_runs.h"

#include <gtest/gtest.h>

namespace {

// Font 0 stands for an Indic font (its script, spaces, digits, punctuation), font 1 for the
// Latin one (everything below U+0250).
bool HasGlyph(std::size_t font, char32_t cp) {
    // Both fonts cover these shared characters, so the order of the fonts decides who draws them.
    const bool common = cp == ' ' || (cp >= '0' && cp <= '9') || cp == '!' || cp == '?';
    if (font == 0) return common || (cp >= 0x0900 && cp <= 0x097F) || (cp >= 0xE000 && cp <= 0xF8FF);
    return cp < 0x250;
}

struct RunsCase {
    const char* what;
    std::string text;
    std::vector<FontRun> expected;
};

// Each case expects exact runs, so a boundary that moves by one space fails.
class FontRuns : public ::testing::TestWithParam<RunsCase> {};

TEST_P(FontRuns, GoToTheFirstFontWithTheGlyph) {
    const RunsCase& c = GetParam();
    const auto runs = SplitByCoverage(c.text, 2, HasGlyph);
    ASSERT_EQ(runs.size(), c.expected.size()) << c.what;
    std::string joined;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].font, c.expected[i].font) << c.what << ", run " << i;
        EXPECT_EQ(runs[i].text, c.expected[i].text) << c.what << ", run " << i;
        joined += runs[i].text;
    }
    // The runs must add up to the input byte for byte, broken UTF-8 included.
    EXPECT_EQ(joined, c.text) << c.what;
}

// In "OK खेलो 3!" font 0 lacks O and K, so they go to font 1; the space after them is back in font
// 0 and opens the second run. Tests are named by index because gtest names cannot hold the spaces
// and punctuation of the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Lines, FontRuns,
    ::testing::Values(
        RunsCase{"nothing", "", {}}, RunsCase{"one script", "खेलो", {{0, "खेलो"}}},
        RunsCase{"Latin letters go to the Latin font, shared characters stay with the Indic one",
                 "OK खेलो 3!",
                 {{1, "OK"}, {0, " खेलो 3!"}}},
        RunsCase{"rewritten text with private-use glyphs", "\uE04Eया Go", {{0, "\uE04Eया "}, {1, "Go"}}},
        RunsCase{
            "a character no font has goes to the last font", "खे\U0001F600", {{0, "खे"}, {1, "\U0001F600"}}},
        RunsCase{
            "broken UTF-8 keeps every byte", "a\x80 \xE0\xA4", {{1, "a\x80"}, {0, " "}, {1, "\xE0\xA4"}}}),
    [](const auto& p) { return "case" + std::to_string(p.index); });

TEST(FontRuns, OneFontTakesEverythingAndNoFontNothing) {
    // Font 0 has no O or K, but as the last font it takes them anyway, so the line stays one run.
    const auto runs = SplitByCoverage("OK खेलो", 1, HasGlyph);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].font, 0u);
    EXPECT_EQ(runs[0].text, "OK खेलो");
    // With no fonts there is no last font to fall back on, so even a non-empty text gives no runs.
    EXPECT_TRUE(SplitByCoverage("OK", 0, HasGlyph).empty());
}

}  // namespace
