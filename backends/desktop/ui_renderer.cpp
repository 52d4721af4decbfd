#include "backends/desktop/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "backends/desktop/shader_sources.h"
#include "backends/desktop/text_layout.h"

namespace engine::desktop {

bool UiRenderer::Init(bool gles) {
    if (!program_.Build("interface", shaders::kUiVertex, shaders::kUiFragment, gles)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    auto attrib = [](GLuint loc, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    attrib(0, 2, offsetof(Vertex, x));
    attrib(1, 2, offsetof(Vertex, u));
    attrib(2, 4, offsetof(Vertex, r));
    attrib(3, 2, offsetof(Vertex, localX));
    attrib(4, 3, offsetof(Vertex, halfW));
    glBindVertexArray(0);

    // Rects sample a white texel so that one shader serves rects and text.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void UiRenderer::Destroy() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (white_) glDeleteTextures(1, &white_);
    vao_ = buffer_ = white_ = 0;
    program_.Destroy();
}

void UiRenderer::AddQuad(GLuint texture, float x, float y, float w, float h, const Color& c, float radius) {
    if (w <= 0 || h <= 0 || c.a <= 0) return;
    const float hw = 0.5f * w, hh = 0.5f * h;
    radius = std::clamp(radius, 0.0f, std::min(hw, hh));
    auto v = [&](float fx, float fy) {
        return Vertex{x + fx * w,      y + fy * h,      fx, fy, c.r,   c.g, c.b, c.a,
                      (fx - 0.5f) * w, (fy - 0.5f) * h, hw, hh, radius};
    };
    const auto first = static_cast<GLsizei>(vertices_.size());
    for (const Vertex& vert : {v(0, 0), v(1, 0), v(1, 1), v(0, 0), v(1, 1), v(0, 1)})
        vertices_.push_back(vert);
    if (!batches_.empty() && batches_.back().texture == texture) {
        batches_.back().count += 6;
    } else {
        batches_.push_back({texture, first, 6});
    }
}

void UiRenderer::AddText(const DrawUiText& t, const UiViewport& view, FontLibrary& fonts,
                         TextTextures& texts) {
    if (t.text.empty() || t.size <= 0 || !fonts.ready()) return;
    const std::vector<std::string> lines = SplitLines(t.text);
    const float lineHeight = UiLineHeight(fonts, t.size);
    // Lines are centred vertically in the box (on y when it has no height).
    float top = t.y + 0.5f * (t.h - lineHeight * static_cast<float>(lines.size()));
    // Rendered at the window's resolution, shown at the measured interface size.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(t.size * view.scale)));
    for (const std::string& line : lines) {
        const float width = MeasureUiLine(fonts, line, t.size);
        const TextTexture& tex = texts.Get(line, pixelSize);
        if (tex.texture && tex.width > 0 && width > 0) {
            const float height = static_cast<float>(tex.height) * width / static_cast<float>(tex.width);
            float x = t.x;  // Left: from x
            if (t.align == TextAlign::Center) x = t.x + 0.5f * (t.w - width);
            if (t.align == TextAlign::Right) x = t.x + t.w - width;
            AddQuad(tex.texture, x, top + 0.5f * (lineHeight - height), width, height, t.color, 0);
        }
        top += lineHeight;
    }
}

void UiRenderer::Draw(const std::vector<DrawUiItem>& items, int width, int height, FontLibrary& fonts,
                      TextTextures& texts) {
    if (items.empty() || width <= 0 || height <= 0) return;
    const UiViewport view = UiViewport::Fit(static_cast<float>(width), static_cast<float>(height));
    vertices_.clear();
    batches_.clear();
    for (const DrawUiItem& item : items) {
        if (item.kind == DrawUiItem::Kind::Rect) {
            const DrawUiRect& r = item.rect;
            AddQuad(white_, r.x, r.y, r.w, r.h, r.color, r.cornerRadius);
        } else {
            AddText(item.text, view, fonts, texts);
        }
    }
    if (vertices_.empty()) return;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    // Virtual pixels (top-left origin) to normalised device coordinates.
    const float sx = 2.0f * view.scale / static_cast<float>(width);
    const float sy = -2.0f * view.scale / static_cast<float>(height);
    glUniform4f(program_.Uniform("uToNdc"), sx, sy, 2.0f * view.offsetX / static_cast<float>(width) - 1.0f,
                1.0f - 2.0f * view.offsetY / static_cast<float>(height));
    glUniform1f(program_.Uniform("uPixelsPerUnit"), view.scale);
    glUniform1i(program_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    for (const Batch& b : batches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace engine::desktop
