#pragma once
// Interface text sizes in virtual pixels. Drawing uses these same numbers for the quads it puts
// the rendered lines in, so layout done with MeasureText matches what appears on screen.
#include <cstddef>
#include <string>
#include <string_view>

#include "backends/desktop/font_library.h"

namespace engine::desktop {

/// Calls `f` with each line of `text` (split at '\n'; an empty text is one empty line).
template <class F>
void ForEachLine(std::string_view text, F&& f) {
    while (true) {
        const std::size_t end = text.find('\n');
        f(text.substr(0, end));
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
    }
}
std::size_t CountLines(std::string_view text);

float MeasureUiLine(FontLibrary& fonts, std::string_view line, float size, const TextLook& look = {});
/// Width of the widest line of `text` at `size` virtual pixels.
float MeasureUiText(FontLibrary& fonts, std::string_view text, float size, const TextLook& look = {});
float UiLineHeight(FontLibrary& fonts, float size);

}  // namespace engine::desktop
