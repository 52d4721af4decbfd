#include "backends/desktop/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine::desktop {
namespace {
int PixelSize(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}
}  // namespace

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

float MeasureUiLine(FontLibrary& fonts, const std::string& line, float size) {
    if (size <= 0) return 0;
    const int px = PixelSize(size);
    return static_cast<float>(fonts.MeasureLine(line, px)) * size / static_cast<float>(px);
}

float MeasureUiText(FontLibrary& fonts, const std::string& text, float size) {
    float widest = 0;
    for (const std::string& line : SplitLines(text))
        widest = std::max(widest, MeasureUiLine(fonts, line, size));
    return widest;
}

float UiLineHeight(FontLibrary& fonts, float size) {
    if (size <= 0) return 0;
    const int px = PixelSize(size);
    return static_cast<float>(fonts.LineHeight(px)) * size / static_cast<float>(px);
}

}  // namespace engine::desktop
