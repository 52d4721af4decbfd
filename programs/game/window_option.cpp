/*
 * Reads a window size such as "1280x720": the text is split at the first x, and both sides must be
 * whole numbers within the limits.
 */
#include "programs/game/window_option.h"

#include <charconv>

namespace {
// A whole decimal number filling all of [first, last), within the window limits.
std::optional<int> Side(const char* first, const char* last) {
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || end != last) return std::nullopt;
    if (value < kMinWindowSide || value > kMaxWindowSide) return std::nullopt;
    return value;
}
}  // namespace

std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    // In "100x200x300" the height would be "200x300"; the number ends at the second x, before the
    // end of the text, so it is refused.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    const char* s = text.data();
    const auto width = Side(s, s + x);
    const auto height = Side(s + x + 1, s + text.size());
    if (!width || !height) return std::nullopt;
    return WindowSize{*width, *height};
}
