#pragma once
// The 2D interface over the 3D scene: rects (optionally rounded) and text, in the order given,
// batched into as few draws as the textures allow.
#include <epoxy/gl.h>

#include <vector>

#include "backends/desktop/shader_program.h"
#include "backends/desktop/text_textures.h"
#include "backends/desktop/ui_viewport.h"
#include "platform/render.h"

namespace engine::desktop {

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
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float localX, localY;
        float halfW, halfH, radius;
    };
    struct Batch {
        GLuint texture;
        GLsizei first, count;
    };
    void AddQuad(GLuint texture, float x, float y, float w, float h, const Color& c, float radius);
    void AddText(const DrawUiText& t, const UiViewport& view, FontLibrary& fonts, TextTextures& texts);

    ShaderProgram program_;
    GLuint vao_ = 0, buffer_ = 0, white_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace engine::desktop
