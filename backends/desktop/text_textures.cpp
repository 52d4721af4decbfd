#include "backends/desktop/text_textures.h"

namespace engine::desktop {
namespace {
constexpr long kKeepFrames = 300;  // about five seconds unused
}

const TextTexture& TextTextures::Get(const std::string& line, int pixelSize) {
    const std::string key = std::to_string(pixelSize) + ":" + line;
    auto [it, added] = entries_.try_emplace(key);
    it->second.lastUsed = frame_;
    if (!added) return it->second.texture;
    SDL_Surface* surface = fonts_.RenderLine(line, pixelSize);
    if (!surface) return it->second.texture;
    TextTexture& t = it->second.texture;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // RGBA32 rows are whole words
    glPixelStorei(GL_UNPACK_ROW_LENGTH, surface->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, surface->w, surface->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 surface->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.width = surface->w;
    t.height = surface->h;
    SDL_FreeSurface(surface);
    return t;
}

void TextTextures::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture.texture) glDeleteTextures(1, &it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextTextures::Clear() {
    for (auto& [key, e] : entries_)
        if (e.texture.texture) glDeleteTextures(1, &e.texture.texture);
    entries_.clear();
}

}  // namespace engine::desktop
