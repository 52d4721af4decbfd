#pragma once
// Interface text sizes in virtual pixels. Drawing uses these same numbers for the quads it puts
// the rendered lines in, so layout done with MeasureText matches what appears on screen.
#include <string>
#include <vector>

#include "backends/desktop/font_library.h"

namespace engine::desktop {

std::vector<std::string> SplitLines(const std::string& text);

/// Width of the widest line of `text` at `size` virtual pixels.
float MeasureUiLine(FontLibrary& fonts, const std::string& line, float size);
float MeasureUiText(FontLibrary& fonts, const std::string& text, float size);
float UiLineHeight(FontLibrary& fonts, float size);

}  // namespace engine::desktop
