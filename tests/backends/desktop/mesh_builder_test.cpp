/*
 * Checks the geometry of generated meshes: size, normals, winding and how a bendable box is
 * sliced. One parameterised test takes a shape with its expected half extents, builds the mesh by
 * one of two builders, and walks first its vertices, then its index triples. Two separate tests
 * pin what that general check can't see: where the cuts of a bendable box lie, and which way the
 * quad faces.
 */
#include "backends/desktop/mesh_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::desktop {
namespace {

struct Expected {
    Shape shape;
    Vec3 halfExtent;
    int bendSlices = 0;  // above 0: the bendable box cut in that many strips
};

class MeshBuilderTest : public ::testing::TestWithParam<Expected> {};

TEST_P(MeshBuilderTest, MatchesUnitSizeAndWindsOutward) {
    const Expected e = GetParam();
    // A slice count above 0 picks the bendable builder and e.shape goes unread; the default of 0
    // takes the plain builder.
    const MeshData m = e.bendSlices > 0 ? BuildBendableBox(e.bendSlices) : BuildMesh(e.shape);
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);

    // The bounds start inside out, so the first vertex replaces both and no made-up corner
    // survives.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(hi[a], e.halfExtent[a], 1e-4f) << "axis " << a;
        EXPECT_NEAR(lo[a], -e.halfExtent[a], 1e-4f) << "axis " << a;
    }

    // Front faces must be counter-clockwise around their normals, or culling removes them.
    int checked = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-6f) continue;  // degenerate pole triangles
        // The sum of the three normals stands for the outward side, which also works on curved
        // shapes where they differ.
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
        ++checked;
    }
    // Without this, a mesh made only of degenerate triangles would pass with no winding tested.
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshBuilderTest,
                         ::testing::Values(Expected{Shape::Box, {0.5f, 0.5f, 0.5f}},
                                           Expected{Shape::Sphere, {0.5f, 0.5f, 0.5f}},
                                           Expected{Shape::Capsule, {0.5f, 1.0f, 0.5f}},
                                           Expected{Shape::Cylinder, {0.5f, 1.0f, 0.5f}},
                                           Expected{Shape::Quad, {0.5f, 0.5f, 0.0f}},
                                           Expected{Shape::Box, {0.5f, 0.5f, 0.5f}, 1},
                                           Expected{Shape::Box, {0.5f, 0.5f, 0.5f}, 8}));

// A long box bends smoothly only if its long sides have vertices all along z, evenly spaced.
TEST(MeshBuilder, BendableBoxCutsItsLongSidesEvenlyAlongZ) {
    constexpr int kSlices = 8;
    const MeshData m = BuildBendableBox(kSlices);
    for (const Vec3 normal : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0)}) {
        std::vector<float> zs;
        for (const MeshVertex& v : m.vertices)
            if (v.normal == normal) zs.push_back(v.position.z);
        // Each side has two vertices at every cut, and 8 slices have 9 cuts, so 18 in all.
        ASSERT_EQ(zs.size(), static_cast<std::size_t>(2 * (kSlices + 1)));
        std::sort(zs.begin(), zs.end());
        for (int i = 0; i <= kSlices; ++i) {
            // After sorting, the two vertices of cut i sit at 2i and 2i + 1; cut 2 of 8 lies at
            // -0.5 + 2/8 = -0.25.
            const float expected = -0.5f + static_cast<float>(i) / kSlices;
            EXPECT_NEAR(zs[static_cast<std::size_t>(2 * i)], expected, 1e-5f);
            EXPECT_NEAR(zs[static_cast<std::size_t>(2 * i + 1)], expected, 1e-5f);
        }
    }
}

TEST(MeshBuilder, QuadFacesMinusZ) {
    const MeshData m = BuildMesh(Shape::Quad);
    for (const MeshVertex& v : m.vertices) EXPECT_EQ(v.normal, Vec3(0, 0, -1));
}

}  // namespace
}  // namespace engine::desktop
