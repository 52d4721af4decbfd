#pragma once
// The 3D part of a frame: the sky gradient, then every primitive, instanced per shape (opaque
// ones grouped by shape, translucent ones back to front over them).
#include <epoxy/gl.h>

#include <array>
#include <vector>

#include "backends/desktop/shader_program.h"
#include "platform/render.h"

namespace engine::desktop {

/// The camera's view as the GL pipeline wants it: the game looks along +z with +x on the right,
/// which is a mirror of GL's eye space, so the view matrix flips z.
struct CameraView {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    float tanHalfFovY = 0.577f, aspect = 1.0f;

    static CameraView FromFrame(const RenderFrame& frame, float aspect);
};

class PrimitiveRenderer3D {
public:
    PrimitiveRenderer3D() = default;
    PrimitiveRenderer3D(const PrimitiveRenderer3D&) = delete;
    PrimitiveRenderer3D& operator=(const PrimitiveRenderer3D&) = delete;
    ~PrimitiveRenderer3D() { Destroy(); }

    bool Init(bool gles);
    void Destroy();
    void Draw(const RenderFrame& frame, int width, int height);

private:
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float unlit;
    };
    struct MeshBuffers {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    static constexpr int kShapeCount = 5;

    void DrawSky(const RenderFrame& frame, const CameraView& camera);
    void DrawRun(Shape shape, std::size_t first, std::size_t count);

    ShaderProgram primitives_, sky_;
    std::array<MeshBuffers, kShapeCount> meshes_{};
    GLuint instanceBuffer_ = 0;
    GLuint emptyVao_ = 0;
    std::vector<Instance> instances_;
    std::vector<std::size_t> order_;
};

}  // namespace engine::desktop
