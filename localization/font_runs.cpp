/*
 * Cuts a text into font runs by walking its code points and opening a new run whenever the chosen
 * font changes.
 */
#include "localization/font_runs.h"

#include "localization/utf8.h"

std::vector<FontRun> SplitByCoverage(std::string_view text, std::size_t fontCount,
                                     const std::function<bool(std::size_t font, char32_t)>& hasGlyph) {
    std::vector<FontRun> runs;
    if (fontCount == 0) return runs;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        const char32_t cp = utf8::Next(text, i);
        // The last font is not asked: with two fonts, whatever font 0 lacks goes to font 1.
        std::size_t font = 0;
        while (font + 1 < fontCount && !hasGlyph(font, cp)) ++font;
        if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
        runs.back().text.append(text.substr(start, i - start));
    }
    return runs;
}
