#pragma once
// GL textures of rendered text lines, kept while they are in use. Text is rendered in white and
// tinted when drawn, so one texture serves every colour of the same line and size.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "backends/desktop/font_library.h"

namespace engine::desktop {

struct TextTexture {
    GLuint texture = 0;
    int width = 0, height = 0;
};

class TextTextures {
public:
    explicit TextTextures(FontLibrary& fonts) : fonts_(fonts) {}
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;
    ~TextTextures() { Clear(); }

    /// The texture of `line` at `pixelSize`; texture 0 when there is nothing to draw.
    const TextTexture& Get(const std::string& line, int pixelSize);
    /// Drops the textures that were not used for a while.
    void EndFrame();
    void Clear();

private:
    struct Entry {
        TextTexture texture;
        long lastUsed = 0;
    };
    FontLibrary& fonts_;
    std::unordered_map<std::string, Entry> entries_;
    long frame_ = 0;
};

}  // namespace engine::desktop
