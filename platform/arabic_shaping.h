#pragma once
// Arabic text made ready for a renderer that draws code points left to right: letters in their
// contextual presentation forms (with the lam-alef ligatures), then reordered for display.
#include <string>

namespace engine {

/// One line (UTF-8, no line breaks) in visual order, left to right, as an Arabic paragraph:
/// right-to-left, with Latin words and numbers kept reading left to right inside it. A text that
/// cannot be shaped (broken UTF-8) comes back unchanged.
std::string ShapeArabicLine(const std::string& line);

}  // namespace engine
