#pragma once
// The 2D interface over the 3D scene: rects (optionally rounded) and text, in the order given,
// batched into as few draws as programs and textures allow. A rounded rect is cut into a plain
// interior and four corner squares, so only the corners pay for the rounded edge. The other
// shapes (rings, diamonds, triangles, stars) are one quad each in a program of their own.
#include <epoxy/gl.h>

#include <array>
#include <vector>

#include "backends/desktop/shader_program.h"
#include "backends/desktop/text_textures.h"
#include "backends/desktop/ui_viewport.h"
#include "platform/render.h"

namespace engine::desktop {

/// One piece of a rect: where it is, and whether it holds a rounded corner.
struct UiPatch {
    float x = 0, y = 0, w = 0, h = 0;
    bool corner = false;
};

/// The pieces of a rect with corner radius `radius` (already clamped to half the shorter side):
/// one piece when it is square-cornered, else up to three interior strips and four corners.
/// Returns how many of `out` it filled.
int CutRoundedRect(float x, float y, float w, float h, float radius, std::array<UiPatch, 7>& out);

class UiRenderer {
public:
    UiRenderer() = default;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer() { Destroy(); }

    bool Init(bool gles);
    void Destroy();
    void Draw(const std::vector<DrawUiItem>& items, int width, int height, FontLibrary& fonts,
              TextTextures& texts);

private:
    enum class Program { Flat, Rounded, Text, Shape };
    static constexpr int kPrograms = 4;
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float localX, localY;
        float halfW, halfH, radius;
        float shape, fill, thickness;
    };
    struct Batch {
        Program program;
        GLuint texture;
        GLsizei first, count;
    };
    struct Uniforms {
        GLint toNdc = -1, pixelsPerUnit = -1, texture = -1;
    };
    /// The quad `patch` of the rect `rect` (whose centre and half sizes the corners are cut from).
    void AddQuad(Program program, GLuint texture, const DrawUiRect& rect, const UiPatch& patch);
    void AddRect(const DrawUiRect& rect, const UiViewport& view);
    void AddText(const DrawUiText& t, const UiViewport& view, FontLibrary& fonts, TextTextures& texts);

    std::array<ShaderProgram, kPrograms> programs_;
    std::array<Uniforms, kPrograms> uniforms_;
    GLuint vao_ = 0, buffer_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace engine::desktop
