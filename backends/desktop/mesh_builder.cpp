#include "backends/desktop/mesh_builder.h"

#include <cmath>
#include <numbers>

namespace engine::desktop {
namespace {

// Few enough triangles for a software renderer, which pays for each one; smooth normals hide the
// facets at the sizes the game draws round shapes.
constexpr int kSegments = 16;  // around the y axis
constexpr int kRings = 10;     // pole to pole on round shapes

// One square face at `normal * offset`, spanned by u and v with cross(u, v) == normal.
void AddFace(MeshData& m, Vec3 normal, Vec3 u, Vec3 v, float offset) {
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    const Vec3 centre = normal * offset;
    m.vertices.push_back({centre - 0.5f * u - 0.5f * v, normal});
    m.vertices.push_back({centre + 0.5f * u - 0.5f * v, normal});
    m.vertices.push_back({centre + 0.5f * u + 0.5f * v, normal});
    m.vertices.push_back({centre - 0.5f * u + 0.5f * v, normal});
    for (int i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<std::uint16_t>(base + i));
}

// A point of a profile revolved around the y axis: radius, height and the normal in the (r, y) plane.
struct ProfilePoint {
    float radius, y, normalR, normalY;
};

// Revolves a profile listed from top to bottom; consecutive points form one band of quads.
void Lathe(MeshData& m, const std::vector<ProfilePoint>& profile) {
    const auto base = static_cast<int>(m.vertices.size());
    for (const ProfilePoint& p : profile) {
        for (int j = 0; j <= kSegments; ++j) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / kSegments;
            const float c = std::cos(a), s = std::sin(a);
            m.vertices.push_back(
                {{p.radius * c, p.y, p.radius * s}, {p.normalR * c, p.normalY, p.normalR * s}});
        }
    }
    const int stride = kSegments + 1;
    for (int i = 0; i + 1 < static_cast<int>(profile.size()); ++i) {
        for (int j = 0; j < kSegments; ++j) {
            const int a = base + i * stride + j, b = a + stride, c = b + 1, d = a + 1;
            for (int k : {a, d, c, a, c, b}) m.indices.push_back(static_cast<std::uint16_t>(k));
        }
    }
}

// Half a sphere of radius 0.5 shifted by `lift`: rings [first, last] of a kRings-ring sphere.
void AddSphereRings(std::vector<ProfilePoint>& out, int first, int last, float lift) {
    for (int i = first; i <= last; ++i) {
        const float t = std::numbers::pi_v<float> * static_cast<float>(i) / kRings;
        const float s = std::sin(t), c = std::cos(t);
        out.push_back({0.5f * s, 0.5f * c + lift, s, c});
    }
}

// A face like AddFace, cut into `slices` strips along v.
void AddStrips(MeshData& m, Vec3 normal, Vec3 u, Vec3 v, float offset, int slices) {
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    const Vec3 centre = normal * offset;
    for (int i = 0; i <= slices; ++i) {
        const float t = -0.5f + static_cast<float>(i) / static_cast<float>(slices);
        m.vertices.push_back({centre - 0.5f * u + t * v, normal});
        m.vertices.push_back({centre + 0.5f * u + t * v, normal});
    }
    for (int i = 0; i < slices; ++i) {
        const int a = 2 * i;
        for (int k : {a, a + 1, a + 3, a, a + 3, a + 2})
            m.indices.push_back(static_cast<std::uint16_t>(base + k));
    }
}

}  // namespace

MeshData BuildBendableBox(int slices) {
    MeshData m;
    AddStrips(m, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.5f, slices);
    AddStrips(m, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, 0.5f, slices);
    AddStrips(m, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, 0.5f, slices);
    AddStrips(m, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 0.5f, slices);
    AddFace(m, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0.5f);
    AddFace(m, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, 0.5f);
    return m;
}

MeshData BuildMesh(Shape shape) {
    MeshData m;
    switch (shape) {
        case Shape::Box:
            AddFace(m, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.5f);
            AddFace(m, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0.5f);
            AddFace(m, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 0.5f);
            AddFace(m, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 0.5f);
            AddFace(m, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0.5f);
            AddFace(m, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, 0.5f);
            break;
        case Shape::Quad:
            AddFace(m, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, 0.0f);
            break;
        case Shape::Sphere: {
            std::vector<ProfilePoint> p;
            AddSphereRings(p, 0, kRings, 0.0f);
            Lathe(m, p);
            break;
        }
        case Shape::Capsule: {
            // Two hemispheres 1 apart; the duplicated equator ring makes the straight middle.
            std::vector<ProfilePoint> p;
            AddSphereRings(p, 0, kRings / 2, 0.5f);
            AddSphereRings(p, kRings / 2, kRings, -0.5f);
            Lathe(m, p);
            break;
        }
        case Shape::Cylinder:
            // Duplicated rim rings keep the caps flat-shaded and the side smooth.
            Lathe(m, {{0.0f, 1.0f, 0, 1},
                      {0.5f, 1.0f, 0, 1},
                      {0.5f, 1.0f, 1, 0},
                      {0.5f, -1.0f, 1, 0},
                      {0.5f, -1.0f, 0, -1},
                      {0.0f, -1.0f, 0, -1}});
            break;
    }
    return m;
}

}  // namespace engine::desktop
