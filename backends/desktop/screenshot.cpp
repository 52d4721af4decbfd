/*
 * Copies the current framebuffer into memory with a blocking glReadPixels, reorders the bytes for
 * a PNG and writes the file, so it needs a current GL context and a finished frame.
 */
#include "backends/desktop/screenshot.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/log.h"

namespace engine::desktop {

bool SaveFramebufferPng(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    std::vector<std::uint8_t> rgba(w * h * 4);
    // Packs rows at exactly w * 4 bytes, as the index arithmetic below expects; the setting stays
    // in force for later reads.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom-up; the PNG is opaque RGB, top-down.
    std::vector<std::uint8_t> rgb(w * h * 3);
    for (std::size_t y = 0; y < h; ++y) {
        // With h = 4, output row 0 comes from GL row 3.
        const std::uint8_t* src = &rgba[(h - 1 - y) * w * 4];
        std::uint8_t* dst = &rgb[y * w * 3];
        for (std::size_t x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                dst[x * 3 + static_cast<std::size_t>(c)] = src[x * 4 + static_cast<std::size_t>(c)];
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // An error here is dropped; a folder that is still missing makes the write below fail.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        Log::Warning("Desktop backend: cannot write screenshot " + path);
        return false;
    }
    return true;
}

}  // namespace engine::desktop
