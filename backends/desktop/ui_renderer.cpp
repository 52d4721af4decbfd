/*
 * Turns a list of interface items into triangles and draws them in list order. Draw empties the
 * vertex and batch lists, lets AddRect and AddText place quads in interface pixels through
 * AddQuad, then uploads everything once and issues one draw call per batch. Shaders, uniforms and
 * batches are all indexed by the value of Program. Init has to succeed, with a GL context current,
 * before Draw.
 */
#include "backends/desktop/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "backends/desktop/shader_sources.h"
#include "backends/desktop/text_layout.h"

namespace engine::desktop {

// The pieces do not overlap, so a translucent rect is blended once everywhere. A 100 x 40 rect
// with radius 10 gives an 80 x 40 middle, two 10 x 20 strips and four 10 x 10 corners.
int CutRoundedRect(float x, float y, float w, float h, float radius, std::array<UiPatch, 7>& out) {
    if (radius <= 0) {
        out[0] = {x, y, w, h, false};
        return 1;
    }
    const float r = radius;
    int n = 0;
    auto add = [&](float px, float py, float pw, float ph, bool corner) {
        // Empty pieces are dropped: with radius 20 on a 40 x 40 rect only the four corners remain.
        if (pw > 0 && ph > 0) out[static_cast<std::size_t>(n++)] = {px, py, pw, ph, corner};
    };
    add(x + r, y, w - 2 * r, h, false);          // the middle column, top to bottom
    add(x, y + r, r, h - 2 * r, false);          // the left strip between the corners
    add(x + w - r, y + r, r, h - 2 * r, false);  // the right strip
    add(x, y, r, r, true);
    add(x + w - r, y, r, r, true);
    add(x, y + h - r, r, r, true);
    add(x + w - r, y + h - r, r, r, true);
    return n;
}

bool UiRenderer::Init(bool gles) {
    // Same order as the Program enum, whose values pick the program in Draw.
    const char* fragments[kPrograms] = {shaders::kUiFlatFragment, shaders::kUiRoundedFragment,
                                        shaders::kUiTextFragment, shaders::kUiShapeFragment};
    const char* names[kPrograms] = {"interface", "interface corners", "interface text", "interface shapes"};
    for (int i = 0; i < kPrograms; ++i) {
        ShaderProgram& p = programs_[static_cast<std::size_t>(i)];
        if (!p.Build(names[i], shaders::kUiVertex, fragments[i], gles)) return false;
        uniforms_[static_cast<std::size_t>(i)] = {p.Uniform("uToNdc"), p.Uniform("uPixelsPerUnit"),
                                                  p.Uniform("uTexture")};
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The vertex array remembers the buffer bound at this moment, so the bind comes first and the
    // pointer argument is a byte offset into it.
    auto attrib = [](GLuint loc, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    attrib(0, 2, offsetof(Vertex, x));
    attrib(1, 2, offsetof(Vertex, u));
    attrib(2, 4, offsetof(Vertex, r));
    attrib(3, 2, offsetof(Vertex, localX));
    attrib(4, 3, offsetof(Vertex, halfW));
    attrib(5, 3, offsetof(Vertex, shape));
    glBindVertexArray(0);
    return true;
}

// Names are zeroed after deletion, so the destructor's call after an explicit one deletes neither
// object twice.
void UiRenderer::Destroy() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    vao_ = buffer_ = 0;
    for (ShaderProgram& p : programs_) p.Destroy();
}

// Texture and local coordinates are measured on the whole rect, not the patch, so all pieces share
// one shape. For a 100 x 40 rect at the origin, the top-right corner patch starting at (90, 0)
// gets u 0.9 and local (40, -20). The rect's width and height must not be zero.
void UiRenderer::AddQuad(Program program, GLuint texture, const DrawUiRect& rect, const UiPatch& patch) {
    const float hw = 0.5f * rect.w, hh = 0.5f * rect.h;
    const float cx = rect.x + hw, cy = rect.y + hh;
    const Color& c = rect.color;
    auto v = [&](float fx, float fy) {
        const float px = patch.x + fx * patch.w, py = patch.y + fy * patch.h;
        return Vertex{px,
                      py,
                      (px - rect.x) / rect.w,
                      (py - rect.y) / rect.h,
                      c.r,
                      c.g,
                      c.b,
                      c.a,
                      px - cx,
                      py - cy,
                      hw,
                      hh,
                      rect.cornerRadius,
                      static_cast<float>(rect.shape),
                      rect.fill,
                      rect.thickness};
    };
    const auto first = static_cast<GLsizei>(vertices_.size());
    for (const Vertex& vert : {v(0, 0), v(1, 0), v(1, 1), v(0, 0), v(1, 1), v(0, 1)})
        vertices_.push_back(vert);
    // Only the last batch may grow; joining an earlier one would change what lies on top. Flat,
    // Rounded, Flat therefore stays three batches.
    if (!batches_.empty() && batches_.back().program == program && batches_.back().texture == texture) {
        batches_.back().count += 6;
    } else {
        batches_.push_back({program, texture, first, 6});
    }
}

void UiRenderer::AddRect(const DrawUiRect& r, const UiViewport& view) {
    if (r.w <= 0 || r.h <= 0 || r.color.a <= 0) return;
    if (r.shape != UiShape::Rect) {
        if (r.shape == UiShape::Ring && r.fill <= 0) return;
        AddQuad(Program::Shape, 0, r, {r.x, r.y, r.w, r.h, false});
        return;
    }
    DrawUiRect rect = r;
    // A 100 x 40 rect asking for radius 30 gets 20; a negative radius becomes 0.
    rect.cornerRadius = std::clamp(r.cornerRadius, 0.0f, 0.5f * std::min(r.w, r.h));
    if (rect.cornerRadius * view.scale < 0.5f) rect.cornerRadius = 0;  // under half a pixel: square
    std::array<UiPatch, 7> patches;
    const int n = CutRoundedRect(rect.x, rect.y, rect.w, rect.h, rect.cornerRadius, patches);
    for (int i = 0; i < n; ++i) {
        const UiPatch& p = patches[static_cast<std::size_t>(i)];
        AddQuad(p.corner ? Program::Rounded : Program::Flat, 0, rect, p);
    }
}

void UiRenderer::AddText(const DrawUiText& t, const UiViewport& view, FontLibrary& fonts,
                         TextTextures& texts) {
    if (t.text.empty() || t.size <= 0 || !fonts.ready()) return;
    const float lineHeight = UiLineHeight(fonts, t.size);
    // Lines are centred vertically in the box (on y when it has no height).
    float top = t.y + 0.5f * (t.h - lineHeight * static_cast<float>(CountLines(t.text)));
    // Rendered at the window's resolution, shown at the measured interface size.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(t.size * view.scale)));
    ForEachLine(t.text, [&](std::string_view line) {
        const TextLook look{t.font, t.material};
        const float width = MeasureUiLine(fonts, line, t.size, look);
        const TextTexture& tex = texts.Get(line, pixelSize, look);
        if (tex.texture && tex.width > 0 && width > 0) {
            // The measured width decides the size and the height keeps the texture's proportions:
            // 200 x 30 texels shown 100 wide are 15 high.
            const float height = static_cast<float>(tex.height) * width / static_cast<float>(tex.width);
            float x = t.x;  // Left: from x
            // In a box 200 wide, a line of 60 starts 70 in when centred and 140 in when
            // right-aligned. With no box width, t.x is the line's centre or right end.
            if (t.align == TextAlign::Center) x = t.x + 0.5f * (t.w - width);
            if (t.align == TextAlign::Right) x = t.x + t.w - width;
            const DrawUiRect quad{x, top + 0.5f * (lineHeight - height), width, height, t.color, 0};
            AddQuad(Program::Text, tex.texture, quad, {quad.x, quad.y, quad.w, quad.h, false});
        }
        // Advances even when a line drew nothing, so blank lines keep their space.
        top += lineHeight;
    });
}

void UiRenderer::Draw(const std::vector<DrawUiItem>& items, int width, int height, FontLibrary& fonts,
                      TextTextures& texts) {
    if (items.empty() || width <= 0 || height <= 0) return;
    const UiViewport view = UiViewport::Fit(static_cast<float>(width), static_cast<float>(height));
    vertices_.clear();
    batches_.clear();
    for (const DrawUiItem& item : items) {
        if (item.kind == DrawUiItem::Kind::Rect) {
            AddRect(item.rect, view);
        } else if (item.text.color.a > 0) {
            AddText(item.text, view, fonts, texts);
        }
    }
    if (vertices_.empty()) return;

    // Without depth testing the list order alone decides what covers what. Depth testing and
    // culling stay off afterwards; only blending is switched off at the end.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: 0.5 over 1 gives 0.5
    // + 0.5 = 1, not 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Virtual pixels (top-left origin) to normalised device coordinates.
    const float sx = 2.0f * view.scale / static_cast<float>(width);
    // Negative because interface y grows downwards and device y upwards.
    const float sy = -2.0f * view.scale / static_cast<float>(height);
    const float ox = 2.0f * view.offsetX / static_cast<float>(width) - 1.0f;
    // With a 100-pixel top bar in a 1000-pixel window, y = 0 lands at 1 - 0.2 = 0.8.
    const float oy = 1.0f - 2.0f * view.offsetY / static_cast<float>(height);
    for (std::size_t i = 0; i < programs_.size(); ++i) {
        programs_[i].Use();
        glUniform4f(uniforms_[i].toNdc, sx, sy, ox, oy);
        glUniform1f(uniforms_[i].pixelsPerUnit, view.scale);
        glUniform1i(uniforms_[i].texture, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // Matches no program, so the first batch selects its own.
    int used = -1;
    for (const Batch& b : batches_) {
        const int program = static_cast<int>(b.program);
        if (program != used) programs_[static_cast<std::size_t>(program)].Use();
        used = program;
        if (b.program == Program::Text) glBindTexture(GL_TEXTURE_2D, b.texture);
        // Both numbers count vertices, six to a quad.
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace engine::desktop
