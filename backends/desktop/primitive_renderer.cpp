/*
 * Draws a frame's sky and primitives with OpenGL. Init comes first, with a GL context current: it
 * builds the shader programs, looks up their uniforms and uploads the meshes. Draw then derives
 * the camera from the frame, has order_ select and arrange the primitives in view, paints the sky,
 * and writes one Instance per selected primitive into a shared buffer. Neighbours of the same
 * shape go out as one instanced call, the opaque part first and the blended part after it.
 * bending_ is set early in Draw and steers both the culling and the choice of box mesh.
 */
#include "backends/desktop/primitive_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "backends/desktop/draw_order.h"
#include "backends/desktop/frustum.h"
#include "backends/desktop/mesh_builder.h"
#include "backends/desktop/shader_sources.h"
#include "backends/desktop/sky_pattern.h"

namespace engine::desktop {
namespace {

// Init uploads a mesh for each shape listed here, stored at its enum value; a shape left out would
// have no buffers for DrawRun to bind.
constexpr Shape kShapes[] = {Shape::Box, Shape::Sphere, Shape::Capsule, Shape::Cylinder, Shape::Quad};

int Index(Shape s) {
    return static_cast<int>(s);
}

// Radius of the unit shape's bounding sphere (capsule and cylinder are 2 tall).
float BoundingRadius(Shape s) {
    // Box and quad use half their diagonal, rounded up: sqrt(3) / 2 = 0.86603 becomes 0.8661 and
    // sqrt(2) / 2 = 0.70711 becomes 0.7072.
    switch (s) {
        case Shape::Box:
            return 0.8661f;
        case Shape::Sphere:
            return 0.5f;
        case Shape::Quad:
            return 0.7072f;
        default:
            return 1.0f;
    }
}

// Strips per long side of a bendable box: the chord of a 30-unit piece of track cut in eight
// strays from the bend's curve by a few millimetres at the largest bend.
constexpr int kBendSlices = 8;

// Ones are sent even when grading is off, because a program keeps its uniforms between draws and
// would otherwise go on using the last grade.
void SetGrade(GLint tint, GLint grade, const ColorGrade& g) {
    if (g.enabled) {
        glUniform3f(tint, g.tint.r, g.tint.g, g.tint.b);
        glUniform2f(grade, g.saturation, g.contrast);
    } else {
        glUniform3f(tint, 1, 1, 1);
        glUniform2f(grade, 1, 1);
    }
}

/// One primitive shape's buffers, with the per-instance attributes 2 to 10 set to advance per
/// instance (their pointers are set by each draw).
void UploadMesh(const MeshData& data, GLuint& vao, GLuint& vertices, GLuint& indices, GLsizei& count) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding is stored in the vertex array, so this must happen while vao is
    // bound. DrawRun then gets the indices just by binding the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    // A matrix attribute takes one location per column: 2 to 5 hold the model matrix, 6 to 8 the
    // normal matrix, 9 the colour and 10 the unlit flag. DrawRun sets pointers for the same
    // locations, so the two must change together.
    for (GLuint a = 2; a <= 10; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    count = static_cast<GLsizei>(data.indices.size());
}

}  // namespace

// Takes the camera's axes from the columns of its rotation matrix, then builds the view and
// projection from them. An unrotated camera looks along +z with +x to its right, while GL's eye
// looks down -z, so the view matrix mirrors as well as rotates. That mirroring is why Draw sets
// clockwise as the front face.
CameraView CameraView::FromFrame(const RenderFrame& frame, float aspect) {
    CameraView c;
    const glm::mat3 r = glm::mat3_cast(glm::normalize(frame.cameraRotation));
    c.right = r[0];
    c.up = r[1];
    c.forward = r[2];
    const Vec3 p = frame.cameraPosition;
    // Rows: right, up, -forward (GL's eye looks down -z).
    c.view = Mat4(1.0f);
    // glm indexes a matrix as [column][row], so these lines fill rows 0 to 2.
    for (int i = 0; i < 3; ++i) {
        c.view[i][0] = c.right[i];
        c.view[i][1] = c.up[i];
        c.view[i][2] = -c.forward[i];
    }
    // Moves the camera to the origin of view space. For a camera at (0, 0, -5) looking along +z,
    // the world origin gets view z = -5, which is in front of GL's eye.
    c.view[3][0] = -glm::dot(c.right, p);
    c.view[3][1] = -glm::dot(c.up, p);
    c.view[3][2] = glm::dot(c.forward, p);
    // The limits keep the projection usable: a field of view of 0 has a zero tangent to divide by,
    // one of 180 degrees has no finite tangent, and equal near and far planes would divide by
    // zero.
    const float fov = std::clamp(frame.fieldOfView, 1.0f, 179.0f);
    const float nearClip = std::max(frame.nearClip, 1e-4f);
    const float farClip = std::max(frame.farClip, nearClip * 1.001f);
    c.aspect = aspect > 0 ? aspect : 1.0f;
    c.tanHalfFovY = std::tan(glm::radians(fov) * 0.5f);
    c.projection = glm::perspective(glm::radians(fov), c.aspect, nearClip, farClip);
    return c;
}

// Few wide cells: a software renderer pays for every triangle, and between vertices the colour
// is close to linear (a little less so just above the horizon, where it follows a square root).
void PrimitiveRenderer3D::BuildSkyGrid() {
    // The grid covers clip space from -1 to 1 on both axes with 3 by 17 points, 51 vertices and 64
    // triangles in all.
    constexpr int kColumns = 2, kRows = 16;
    std::vector<float> ndc;
    for (int j = 0; j <= kRows; ++j)
        for (int i = 0; i <= kColumns; ++i) {
            ndc.push_back(-1.0f + 2.0f * static_cast<float>(i) / kColumns);
            ndc.push_back(-1.0f + 2.0f * static_cast<float>(j) / kRows);
        }
    std::vector<std::uint16_t> indices;
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
            // a is the lower left corner of a cell and b the point above it, one row of 3 points
            // further on. Column 1 of row 2 has a = 2 * 3 + 1 = 7 and b = 10.
            const auto a = static_cast<std::uint16_t>(j * (kColumns + 1) + i);
            const auto b = static_cast<std::uint16_t>(a + kColumns + 1);
            for (std::uint16_t k : {a, static_cast<std::uint16_t>(a + 1), b,
                                    static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(b + 1), b})
                indices.push_back(k);
        }
    glGenVertexArrays(1, &skyGrid_.vao);
    glGenBuffers(1, &skyGrid_.vertices);
    glGenBuffers(1, &skyGrid_.indices);
    glBindVertexArray(skyGrid_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, skyGrid_.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ndc.size() * sizeof(float)), ndc.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyGrid_.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // Unbound so that a later element buffer bind cannot change this vertex array.
    glBindVertexArray(0);
    skyGrid_.indexCount = static_cast<GLsizei>(indices.size());
}

// Uploads one static mesh per pattern at the index of its enum value, where DrawSkyPattern looks
// it up. The vertices hold a direction and a shade instead of a position, so the mesh is the same
// for every camera.
void PrimitiveRenderer3D::BuildSkyPatterns() {
    for (SkyPattern pattern : {SkyPattern::Stars, SkyPattern::Clouds}) {
        const SkyPatternMesh data = BuildSkyPattern(pattern);
        MeshBuffers& m = skyPatterns_[static_cast<std::size_t>(pattern)];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertices);
        glGenBuffers(1, &m.indices);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(SkyPatternVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkyPatternVertex),
                              reinterpret_cast<void*>(offsetof(SkyPatternVertex, direction)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(SkyPatternVertex),
                              reinterpret_cast<void*>(offsetof(SkyPatternVertex, shade)));
        m.indexCount = static_cast<GLsizei>(data.indices.size());
    }
    glBindVertexArray(0);
}

// Stops at the first program that fails to build, before any buffer or mesh is created. The colour
// grade source goes in front of each vertex shader because GLSL needs a function declared before
// it is used.
bool PrimitiveRenderer3D::Init(bool gles) {
    const std::string graded = shaders::kColorGrade;
    if (!primitives_.Build("primitives", (graded + shaders::kPrimitiveVertex).c_str(),
                           shaders::kPrimitiveFragment, gles) ||
        !sky_.Build("sky", (graded + shaders::kSkyVertex).c_str(), shaders::kSkyFragment, gles) ||
        !skyPattern_.Build("sky pattern", (graded + shaders::kSkyPatternVertex).c_str(),
                           shaders::kSkyFragment, gles))
        return false;
    // These lists are assigned by position, so their order has to match the members of the uniform
    // structs.
    uniforms_ = {primitives_.Uniform("uViewProjection"),
                 primitives_.Uniform("uCameraPosition"),
                 primitives_.Uniform("uLightDirection"),
                 primitives_.Uniform("uLightColor"),
                 primitives_.Uniform("uAmbient"),
                 primitives_.Uniform("uFogColor"),
                 primitives_.Uniform("uFog"),
                 primitives_.Uniform("uBend"),
                 primitives_.Uniform("uTwoSided"),
                 primitives_.Uniform("uGradeTint"),
                 primitives_.Uniform("uGrade")};
    skyUniforms_ = {sky_.Uniform("uForward"),    sky_.Uniform("uRight"),  sky_.Uniform("uUp"),
                    sky_.Uniform("uTanHalfFov"), sky_.Uniform("uSkyTop"), sky_.Uniform("uSkyHorizon"),
                    sky_.Uniform("uGradeTint"),  sky_.Uniform("uGrade")};
    skyPatternUniforms_ = {skyPattern_.Uniform("uRotationProjection"), skyPattern_.Uniform("uPatternColor"),
                           skyPattern_.Uniform("uSkyHorizon"),         skyPattern_.Uniform("uRimBlend"),
                           skyPattern_.Uniform("uGradeTint"),          skyPattern_.Uniform("uGrade")};
    glGenBuffers(1, &instanceBuffer_);
    BuildSkyGrid();
    BuildSkyPatterns();
    for (Shape shape : kShapes) {
        MeshBuffers& m = meshes_[static_cast<std::size_t>(Index(shape))];
        UploadMesh(BuildMesh(shape), m.vao, m.vertices, m.indices, m.indexCount);
    }
    UploadMesh(BuildBendableBox(kBendSlices), bendableBox_.vao, bendableBox_.vertices, bendableBox_.indices,
               bendableBox_.indexCount);
    glBindVertexArray(0);
    return true;
}

// Needs the GL context to be current still. Buffer and vertex array names are reset after
// deletion, so a second call does not delete them again.
void PrimitiveRenderer3D::Destroy() {
    auto release = [](MeshBuffers& m) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vertices) glDeleteBuffers(1, &m.vertices);
        if (m.indices) glDeleteBuffers(1, &m.indices);
        m = {};
    };
    for (MeshBuffers& m : meshes_) release(m);
    for (MeshBuffers& m : skyPatterns_) release(m);
    release(bendableBox_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (skyGrid_.vao) glDeleteVertexArrays(1, &skyGrid_.vao);
    if (skyGrid_.vertices) glDeleteBuffers(1, &skyGrid_.vertices);
    if (skyGrid_.indices) glDeleteBuffers(1, &skyGrid_.indices);
    skyGrid_ = {};
    instanceBuffer_ = 0;
    primitives_.Destroy();
    sky_.Destroy();
    skyPattern_.Destroy();
}

// Paints the gradient grid first and the pattern over it. The camera's axes and half extents are
// sent as uniforms because the grid itself is fixed in clip space and knows nothing of the view.
void PrimitiveRenderer3D::DrawSky(const RenderFrame& frame, const CameraView& camera) {
    const RenderEnvironment& env = frame.environment;
    glDisable(GL_DEPTH_TEST);  // the sky is behind everything: the depth buffer stays cleared
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    glUniform3fv(skyUniforms_.forward, 1, glm::value_ptr(camera.forward));
    glUniform3fv(skyUniforms_.right, 1, glm::value_ptr(camera.right));
    glUniform3fv(skyUniforms_.up, 1, glm::value_ptr(camera.up));
    // Half the width and height of the view at distance 1: a field of view of 90 degrees with an
    // aspect of 2 gives 2 and 1.
    glUniform2f(skyUniforms_.tanHalfFov, camera.tanHalfFovY * camera.aspect, camera.tanHalfFovY);
    glUniform3f(skyUniforms_.skyTop, env.skyTop.r, env.skyTop.g, env.skyTop.b);
    glUniform3f(skyUniforms_.skyHorizon, env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b);
    SetGrade(skyUniforms_.gradeTint, skyUniforms_.grade, env.grade);
    glBindVertexArray(skyGrid_.vao);
    glDrawElements(GL_TRIANGLES, skyGrid_.indexCount, GL_UNSIGNED_SHORT, nullptr);
    DrawSkyPattern(frame, camera);
    glDepthMask(GL_TRUE);
}

// Relies on the state DrawSky has set: depth test, depth writes, blending and culling all off. It
// must follow the gradient, which would otherwise paint over it.
void PrimitiveRenderer3D::DrawSkyPattern(const RenderFrame& frame, const CameraView& camera) {
    const RenderEnvironment& env = frame.environment;
    if (env.skyPattern == SkyPattern::Plain) return;
    const MeshBuffers& m = skyPatterns_[static_cast<std::size_t>(env.skyPattern)];
    if (m.indexCount == 0) return;
    skyPattern_.Use();
    // Directions turn with the camera; the camera's travel never moves them.
    const Mat4 rotationProjection = camera.projection * Mat4(glm::mat3(camera.view));
    glUniformMatrix4fv(skyPatternUniforms_.rotationProjection, 1, GL_FALSE,
                       glm::value_ptr(rotationProjection));
    glUniform3f(skyPatternUniforms_.patternColor, env.skyPatternColor.r, env.skyPatternColor.g,
                env.skyPatternColor.b);
    glUniform3f(skyPatternUniforms_.skyHorizon, env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b);
    // Clouds soften into the sky at their rims; stars are points of light.
    glUniform1f(skyPatternUniforms_.rimBlend, env.skyPattern == SkyPattern::Clouds ? 0.45f : 0.0f);
    SetGrade(skyPatternUniforms_.gradeTint, skyPatternUniforms_.grade, env.grade);
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr);
}

// Here first counts in draw order, as instances_ does, not in the frame's own list. The
// primitives_ program must be in use and instanceBuffer_ still bound from FillInstances:
// glVertexAttribPointer takes the current array buffer, and binding a vertex array does not change
// that binding.
void PrimitiveRenderer3D::DrawRun(Shape shape, std::size_t first, std::size_t count) {
    // Only boxes have a sliced mesh; other shapes keep their usual one while the world bends.
    const MeshBuffers& m =
        shape == Shape::Box && bending_ ? bendableBox_ : meshes_[static_cast<std::size_t>(Index(shape))];
    glBindVertexArray(m.vao);
    // GLES 3.0 has no base instance, so the instance attributes are pointed at the run each time.
    const auto base = static_cast<std::uintptr_t>(first * sizeof(Instance));
    auto attrib = [&](GLuint loc, GLint size, std::size_t offset) {
        glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offset));
    };
    // glm stores a matrix column after column, so column 2 starts 2 * 4 * 4 = 32 bytes into the
    // model and 2 * 3 * 4 = 24 bytes into the normal matrix.
    for (GLuint c = 0; c < 4; ++c) attrib(2 + c, 4, offsetof(Instance, model) + c * 4 * sizeof(float));
    for (GLuint c = 0; c < 3; ++c) attrib(6 + c, 3, offsetof(Instance, normal) + c * 3 * sizeof(float));
    attrib(9, 4, offsetof(Instance, color));
    attrib(10, 1, offsetof(Instance, unlit));
    const bool twoSided = shape == Shape::Quad;  // a quad is seen from both sides
    if (twoSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    glUniform1f(uniforms_.twoSided, twoSided ? 1.0f : 0.0f);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
}

// Fills the instances in draw order, so that a run of equal shapes is one unbroken block DrawRun
// can point at. With an order of 5, 2 slot 0 holds primitive 5 and slot 1 primitive 2.
void PrimitiveRenderer3D::FillInstances(const RenderFrame& frame) {
    const std::vector<std::uint32_t>& order = order_.indices();
    instances_.resize(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const DrawPrimitive& p = frame.primitives[order[k]];
        Instance& inst = instances_[k];
        std::memcpy(inst.model, glm::value_ptr(p.model), sizeof inst.model);
        const glm::mat3 linear(p.model);
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
        // though not at unit length: a uniform scale of 2 halves them. A model flattened to zero
        // along an axis has no inverse and takes the identity; a uniform scale of 0.001 has
        // determinant 1e-9 and still passes.
        const glm::mat3 normal =
            std::abs(glm::determinant(linear)) > 1e-12f ? glm::inverseTranspose(linear) : glm::mat3(1.0f);
        std::memcpy(inst.normal, glm::value_ptr(normal), sizeof inst.normal);
        inst.color[0] = p.color.r;
        inst.color[1] = p.color.g;
        inst.color[2] = p.color.b;
        inst.color[3] = p.color.a;
        inst.unlit = p.unlit ? 1.0f : 0.0f;
    }
    // Replacing the whole store lets the driver hand out fresh memory instead of waiting for draws
    // that still read the old contents. The buffer is left bound for DrawRun.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
}

// Sets the uniforms that hold for the whole frame, leaving just twoSided to DrawRun. Use comes
// before them because glUniform acts on the program in use.
void PrimitiveRenderer3D::UseLighting(const RenderFrame& frame, const Mat4& viewProjection) {
    const RenderEnvironment& env = frame.environment;
    Vec3 light = env.lightDirection;
    // A direction too short to normalise would give invalid numbers, so (0, -1, 0) replaces it.
    light = glm::length(light) > 1e-6f ? glm::normalize(light) : Vec3(0, -1, 0);
    primitives_.Use();
    glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(uniforms_.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(uniforms_.lightDirection, 1, glm::value_ptr(light));
    glUniform3f(uniforms_.lightColor, env.lightColor.r, env.lightColor.g, env.lightColor.b);
    glUniform3f(uniforms_.ambient, env.ambient.r, env.ambient.g, env.ambient.b);
    glUniform3f(uniforms_.fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b);
    glUniform4f(uniforms_.fog, static_cast<float>(env.fogMode), env.fogStart, env.fogEnd,
                FogDensity(env.fogMode, env.fogEnd));
    // InView culls with the same bend, so a change on one side needs the same change on the other,
    // or shapes vanish while still on screen.
    glUniform3f(uniforms_.bend, env.bend.amount, env.bend.pivot.z, 1.0f / WorldBend::kUnit);
    SetGrade(uniforms_.gradeTint, uniforms_.grade, env.grade);
}

// Tests a sphere around the primitive instead of its exact shape. The centre is the model's
// translation, and the radius is the unit shape's radius times the longest axis: a box scaled 1 by
// 2 by 30 gets 0.8661 * 30 = 25.98.
bool PrimitiveRenderer3D::InView(const DrawPrimitive& p, const RenderFrame& frame,
                                 const Frustum& frustum) const {
    const float scale = std::max(
        {glm::length(Vec3(p.model[0])), glm::length(Vec3(p.model[1])), glm::length(Vec3(p.model[2]))});
    Vec3 centre(p.model[3]);
    float radius = BoundingRadius(p.shape) * scale;
    if (bending_) {
        // Tested where it is drawn: moved by the bend, and grown by how much the bend changes
        // across it.
        const WorldBend& bend = frame.environment.bend;
        // For a centre behind the pivot this is 0, which leaves just the sphere's own radius in
        // the growth below.
        const float ahead = std::max(centre.z - bend.pivot.z, 0.0f);
        centre.x += bend.OffsetAt(centre.z);
        // For an offset that grows with the square of the distance d, the slope is 2 * amount * d
        // / kUnit squared. It is taken at the sphere's far end, d = ahead + radius, and multiplied
        // by the radius. With radius 5, ahead 10 and amount / kUnit squared = 0.001, the radius
        // grows by 5 * 2 * 0.001 * 15 = 0.15.
        radius +=
            radius * 2.0f * std::abs(bend.amount) * (ahead + radius) / (WorldBend::kUnit * WorldBend::kUnit);
    }
    return frustum.Touches(centre, radius);
}

// Joins neighbours of equal shape between begin and end into one draw each, without reordering, so
// the blended part keeps its sequence. Box, box, sphere, box makes three draws, starting at 0, 2
// and 3.
void PrimitiveRenderer3D::DrawRuns(const RenderFrame& frame, std::size_t begin, std::size_t end) {
    const std::vector<std::uint32_t>& order = order_.indices();
    for (std::size_t k = begin; k < end;) {
        const Shape shape = frame.primitives[order[k]].shape;
        std::size_t j = k + 1;
        while (j < end && frame.primitives[order[j]].shape == shape) ++j;
        DrawRun(shape, k, j - k);
        k = j;
    }
}

// Sets no viewport and clears nothing, so both have to be done before the call. A height of 0
// falls back to an aspect of 1 instead of dividing by zero.
void PrimitiveRenderer3D::Draw(const RenderFrame& frame, int width, int height) {
    const CameraView camera = CameraView::FromFrame(
        frame, height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f);
    const Mat4 viewProjection = camera.projection * camera.view;
    const Frustum frustum(viewProjection);
    // Has to be set before order_ is built, since InView reads it for each primitive it is asked
    // about.
    bending_ = frame.environment.bend.amount != 0.0f;
    order_.Build(frame.primitives, frame.cameraPosition, camera.forward,
                 [&](std::size_t i) { return InView(frame.primitives[i], frame, frustum); });
    const std::size_t n = order_.indices().size(), opaque = order_.opaqueCount();

    // Comes before the primitives because it ignores depth and would cover them.
    DrawSky(frame, camera);
    glFrontFace(GL_CW);  // the mirrored view turns counter-clockwise meshes clockwise on screen
    glCullFace(GL_BACK);
    if (n > 0) {
        FillInstances(frame);
        UseLighting(frame, viewProjection);
        // DrawSky leaves the depth test off, so it is turned on here and stays on for the blended
        // part.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        DrawRuns(frame, 0, opaque);
    }
    // Blended primitives are still hidden by opaque ones in front, but write no depth, so they do
    // not hide each other. Having any of them means n > 0, so the instances and uniforms from the
    // block above are in place.
    if (opaque < n) {
        primitives_.Use();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawRuns(frame, opaque, n);
    }
    // The depth mask also governs glClear: left off, the next clear of the depth buffer would do
    // nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace engine::desktop
