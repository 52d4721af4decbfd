#pragma once
// GL textures of rendered text lines, kept while they are in use. Text is rendered in white and
// tinted when drawn, so one texture serves every colour of the same line and size. A line that
// replaces another reuses its slot and its GL texture.
#include <epoxy/gl.h>

#include <string>
#include <string_view>

#include "backends/desktop/font_library.h"
#include "backends/desktop/text_cache.h"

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

    /// The texture of `line` at `pixelSize`; texture 0 when there is nothing to draw. Valid until
    /// the next call.
    const TextTexture& Get(std::string_view line, int pixelSize, const TextLook& look = {});
    /// Frees the textures that were not used for a while.
    void EndFrame();
    void Clear();

    static constexpr std::size_t kCapacity = 128;
    static constexpr long kKeepFrames = 300;  // about five seconds unused

private:
    struct Entry {
        TextTexture texture;
        long lastUsed = 0;
    };
    void Upload(std::string_view line, int pixelSize, const TextLook& look, TextTexture& t);
    std::string key_;  // font, material and line of a styled line, reused

    FontLibrary& fonts_;
    TextCache<Entry> entries_{kCapacity};
    long frame_ = 0;
};

}  // namespace engine::desktop
