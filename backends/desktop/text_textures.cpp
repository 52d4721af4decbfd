/*
 * Looks up a line's texture by size, text and look, and renders and uploads it only on a miss.
 * Each hit or upload stamps the entry with the current frame, and EndFrame uses that stamp to drop
 * textures left idle. Uploading and freeing both need the GL context to be current.
 */
#include "backends/desktop/text_textures.h"

namespace engine::desktop {

const TextTexture& TextTextures::Get(std::string_view line, int pixelSize, const TextLook& look) {
    std::string_view key = line;
    // A plain line is its own key and needs no copy. The separators keep font "ab" with material
    // "c" apart from "a" with "bc".
    if (!look.font.empty() || !look.material.empty()) {
        key_.assign(look.font);
        key_ += '\x1f';
        key_.append(look.material);
        key_ += '\x1f';
        key_.append(line);
        key = key_;
    }
    if (Entry* found = entries_.Find(pixelSize, key)) {
        found->lastUsed = frame_;
        return found->texture;
    }
    Entry& e = entries_.Claim(pixelSize, key).value;
    e.lastUsed = frame_;
    Upload(line, pixelSize, look, e.texture);
    return e.texture;
}

// Into the slot's texture when it has one: replacing a line costs no new GL object.
void TextTextures::Upload(std::string_view line, int pixelSize, const TextLook& look, TextTexture& t) {
    SDL_Surface* surface = fonts_.RenderLine(line, pixelSize, look);
    if (!surface) {
        t.width = t.height = 0;
        return;
    }
    if (!t.texture) glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // RGBA32 rows are whole words
    // Row length counts pixels, not bytes: a pitch of 416 means 104. It is reset after the upload
    // because it is global state that would skew later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, surface->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, surface->w, surface->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 surface->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The default minifying filter expects mipmaps, which are not made here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.width = surface->w;
    t.height = surface->h;
    SDL_FreeSurface(surface);
}

void TextTextures::EndFrame() {
    ++frame_;
    for (auto& slot : entries_.slots()) {
        // A line last used in frame 10 survives while the counter is at most 310 and goes at 311.
        if (!slot.filled || frame_ - slot.value.lastUsed <= kKeepFrames) continue;
        if (slot.value.texture.texture) glDeleteTextures(1, &slot.value.texture.texture);
        // Zeroing the texture name makes the next Upload into this slot generate a new one.
        slot.value = {};
        slot.filled = false;
    }
}

void TextTextures::Clear() {
    // The names must be deleted before the cache is cleared, which overwrites them.
    for (auto& slot : entries_.slots())
        if (slot.value.texture.texture) glDeleteTextures(1, &slot.value.texture.texture);
    entries_.Clear();
}

}  // namespace engine::desktop
