/*
 * Measures text at a whole pixel size, then scales the result back to the fractional size
 * requested. Widths and line heights share the same rounding, so they stay in proportion.
 */
#include "backends/desktop/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine::desktop {
namespace {
int PixelSize(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}
}  // namespace

// Agrees with ForEachLine: an empty text is one line, and a trailing newline adds an empty one.
std::size_t CountLines(std::string_view text) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

float MeasureUiLine(FontLibrary& fonts, std::string_view line, float size, const TextLook& look) {
    if (size <= 0) return 0;
    const int px = PixelSize(size);
    // At size 14.4 the font is measured at 14, so a width of 70 becomes 72.
    return static_cast<float>(fonts.MeasureLine(line, px, look)) * size / static_cast<float>(px);
}

float MeasureUiText(FontLibrary& fonts, std::string_view text, float size, const TextLook& look) {
    float widest = 0;
    ForEachLine(text, [&](std::string_view line) {
        widest = std::max(widest, MeasureUiLine(fonts, line, size, look));
    });
    return widest;
}

float UiLineHeight(FontLibrary& fonts, float size) {
    if (size <= 0) return 0;
    const int px = PixelSize(size);
    return static_cast<float>(fonts.LineHeight(px)) * size / static_cast<float>(px);
}

}  // namespace engine::desktop
