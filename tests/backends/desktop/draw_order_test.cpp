/*
 * Checks the drawing order that DrawOrder builds for a frame's primitives: opaque ones first, then
 * translucent ones. The result is a list of indices into the primitives, with opaqueCount marking
 * where the translucent part begins. The camera sits at the origin looking along +z, so a
 * primitive's z is its depth.
 */
#include "backends/desktop/draw_order.h"

#include <gtest/gtest.h>

namespace engine::desktop {
namespace {

DrawPrimitive At(Shape shape, float z, float alpha = 1.0f) {
    DrawPrimitive p;
    p.shape = shape;
    p.model = glm::translate(Mat4(1.0f), Vec3(0, 0, z));
    p.color = {1, 1, 1, alpha};
    return p;
}

std::vector<std::uint32_t> Order(const std::vector<DrawPrimitive>& prims, std::size_t& opaque) {
    DrawOrder order;
    // The callback decides what is in view: z -2 passes and z -9 is left out.
    order.Build(prims, Vec3(0), Vec3(0, 0, 1), [&](std::size_t i) { return prims[i].model[3].z > -5.0f; });
    opaque = order.opaqueCount();
    return order.indices();
}

TEST(DrawOrder, OpaqueByShapeNearToFarThenTranslucentFarToNear) {
    const std::vector<DrawPrimitive> prims = {
        At(Shape::Sphere, 30),    At(Shape::Box, 50),          At(Shape::Box, 10), At(Shape::Box, 20, 0.5f),
        At(Shape::Sphere, -2),    At(Shape::Sphere, 80, 0.5f), At(Shape::Box, -9),  // out of view
        At(Shape::Quad, 5, 0.5f),
    };
    std::size_t opaque = 0;
    const auto order = Order(prims, opaque);
    // Eight primitives go in and index 6 is out of view, which leaves boxes 2 and 1, spheres 4 and
    // 0, and three translucent ones.
    EXPECT_EQ(opaque, 4u);
    // Boxes near to far, spheres near to far (one just behind the camera's plane first); then the
    // translucent ones whatever their shape, the farthest first.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{2, 1, 4, 0, 5, 3, 7}));
}

TEST(DrawOrder, EqualDepthsKeepTheFrameOrderAndRebuildingReusesNothingStale) {
    std::vector<DrawPrimitive> prims = {At(Shape::Box, 10), At(Shape::Box, 10), At(Shape::Box, 10, 0.2f),
                                        At(Shape::Box, 10, 0.2f)};
    DrawOrder order;
    auto all = [](std::size_t) { return true; };
    order.Build(prims, Vec3(0), Vec3(0, 0, 1), all);
    EXPECT_EQ(order.indices(), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    // With one primitive left, an index kept from the first build would point past the end of the
    // list.
    prims.resize(1);
    order.Build(prims, Vec3(0), Vec3(0, 0, 1), all);
    EXPECT_EQ(order.indices(), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(order.opaqueCount(), 1u);
}

}  // namespace
}  // namespace engine::desktop
