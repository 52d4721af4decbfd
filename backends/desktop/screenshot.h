#pragma once
// Reading the drawn frame back and writing it as a PNG.
#include <string>

namespace engine::desktop {

/// Reads the current draw buffer (width x height pixels) and writes it top row first.
bool SaveFramebufferPng(const std::string& path, int width, int height);

}  // namespace engine::desktop
