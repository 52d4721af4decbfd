#pragma once
// The 3D part of a frame: the sky gradient and its pattern, every opaque primitive instanced per
// shape and near to far, then translucent primitives back to front over both. The world's bend,
// fog and colour grade are worked out in the same vertex stages, with no pass of their own.
#include <epoxy/gl.h>

#include <array>
#include <vector>

#include "backends/desktop/draw_order.h"
#include "backends/desktop/shader_program.h"
#include "platform/render.h"

namespace engine::desktop {

class Frustum;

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

    struct PrimitiveUniforms {
        GLint viewProjection = -1, cameraPosition = -1, lightDirection = -1, lightColor = -1, ambient = -1,
              fogColor = -1, fog = -1, bend = -1, twoSided = -1, gradeTint = -1, grade = -1;
    };
    struct SkyUniforms {
        GLint forward = -1, right = -1, up = -1, tanHalfFov = -1, skyTop = -1, skyHorizon = -1,
              gradeTint = -1, grade = -1;
    };
    struct SkyPatternUniforms {
        GLint rotationProjection = -1, patternColor = -1, skyHorizon = -1, rimBlend = -1, gradeTint = -1,
              grade = -1;
    };

    void FillInstances(const RenderFrame& frame);
    void UseLighting(const RenderFrame& frame, const Mat4& viewProjection);
    void DrawRuns(const RenderFrame& frame, std::size_t begin, std::size_t end);
    void BuildSkyGrid();
    void BuildSkyPatterns();
    void DrawSky(const RenderFrame& frame, const CameraView& camera);
    void DrawSkyPattern(const RenderFrame& frame, const CameraView& camera);
    bool InView(const DrawPrimitive& p, const RenderFrame& frame, const Frustum& frustum) const;
    void DrawRun(Shape shape, std::size_t first, std::size_t count);

    ShaderProgram primitives_, sky_, skyPattern_;
    PrimitiveUniforms uniforms_;
    SkyUniforms skyUniforms_;
    SkyPatternUniforms skyPatternUniforms_;
    std::array<MeshBuffers, kShapeCount> meshes_{};
    /// Boxes drawn while the world bends: their long sides cut so the track bends smoothly.
    MeshBuffers bendableBox_;
    bool bending_ = false;
    /// Stars and clouds, by SkyPattern.
    std::array<MeshBuffers, 3> skyPatterns_{};
    GLuint instanceBuffer_ = 0;
    MeshBuffers skyGrid_;
    std::vector<Instance> instances_;
    DrawOrder order_;
};

}  // namespace engine::desktop
