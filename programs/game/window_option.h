#pragma once
// --window WxH: the window's size in pixels, e.g. 1280x720.
#include <optional>
#include <string>

struct WindowSize {
    int width = 0, height = 0;
};

constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;

/// The size, or nothing when `text` is not two whole numbers in [64, 8192] joined by 'x'.
std::optional<WindowSize> ParseWindowSize(const std::string& text);
