#pragma once
// Splitting a line into runs of one font each, by which font has a glyph for each character: the
// Indic fonts carry no Latin letters, and the renderer has no fallback of its own.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct FontRun {
    std::size_t font = 0;  // index in the font set
    std::string text;      // UTF-8
};

/// Consecutive runs covering all of `text` (every byte, broken UTF-8 included). Each code point
/// goes to the first of `fontCount` fonts that `hasGlyph`, or to the last font when none has.
std::vector<FontRun> SplitByCoverage(std::string_view text, std::size_t fontCount,
                                     const std::function<bool(std::size_t font, char32_t)>& hasGlyph);
