// What the frame collection hands the renderer for mirrored objects.
#include "engine/render_collect.h"

#include <algorithm>
#include <array>

#include "platform/render.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace {
class RenderCollectTest : public EngineTest {};

std::array<engine::Vec3, 8> Corners(const engine::Mat4& m) {
    std::array<engine::Vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
        const engine::Vec4 c(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f, 1);
        out[static_cast<size_t>(i)] = engine::Vec3(m * c);
    }
    std::sort(out.begin(), out.end(), [](const engine::Vec3& a, const engine::Vec3& b) {
        return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
    });
    return out;
}
}  // namespace

// A mirrored object (a level block laid out the other way round) must not come out inside out:
// it covers the same space, without the mirror that would turn its faces away from the camera.
TEST_F(RenderCollectTest, AMirroredObjectIsDrawnAsTheSameShapeUnmirrored) {
    engine::GameObject* segment = engine::CreateObject("Segment");
    segment->transform()->setPosition({2, 0, 30});
    segment->transform()->setLocalScale({-1, 1, 1});
    engine::GameObject* post = segment->CreateChild("Post");
    post->transform()->setLocalPosition({1.5f, 0, 4});
    auto* look = post->AddComponent<engine::PrimitiveRenderer>(engine::Shape::Box, engine::Color{1, 0, 0, 1});
    look->size = {0.4f, 2, 0.6f};
    look->offset = {0.3f, 1, 0};

    engine::RenderFrame frame;
    engine::CollectFrame(frame);
    ASSERT_EQ(frame.primitives.size(), 1u);
    const engine::Mat4& drawn = frame.primitives[0].model;
    EXPECT_GT(glm::determinant(glm::mat3(drawn)), 0.0f);

    const engine::Mat4 placed =
        glm::scale(glm::translate(post->transform()->localToWorld(), look->offset), look->size);
    ASSERT_LT(glm::determinant(glm::mat3(placed)), 0.0f);
    const auto a = Corners(drawn), b = Corners(placed);
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(glm::length(a[i] - b[i]), 0, 1e-4f) << i;
}
