#include "backends/desktop/frustum.h"

#include <gtest/gtest.h>

#include "backends/desktop/primitive_renderer.h"

namespace engine::desktop {
namespace {

TEST(Frustum, KeepsWhatTheCameraSeesAlongPlusZ) {
    RenderFrame frame;
    frame.cameraPosition = {0, 3, -6};
    const CameraView c = CameraView::FromFrame(frame, 0.5625f);
    const Frustum f(c.projection * c.view);
    EXPECT_TRUE(f.Touches({0, 3, 10}, 0.5f));       // ahead
    EXPECT_FALSE(f.Touches({0, 3, -20}, 0.5f));     // behind
    EXPECT_FALSE(f.Touches({0, 3, 400}, 0.5f));     // past the far plane
    EXPECT_FALSE(f.Touches({30, 3, 10}, 0.5f));     // far off to the side
    EXPECT_TRUE(f.Touches({0, 3, -20}, 15.0f));     // big enough to reach into view
    EXPECT_TRUE(f.Touches({0, -0.5f, 60}, 70.0f));  // a long ground slab centred down the track
}

TEST(CameraView, PlusXIsOnTheRightAndPlusZAhead) {
    RenderFrame frame;
    frame.cameraPosition = {0, 0, 0};
    const CameraView c = CameraView::FromFrame(frame, 1.0f);
    const Vec4 right = c.projection * c.view * Vec4(1, 0, 5, 1);
    EXPECT_GT(right.w, 0.0f);  // in front of the camera
    EXPECT_GT(right.x / right.w, 0.0f);
    const Vec4 up = c.projection * c.view * Vec4(0, 1, 5, 1);
    EXPECT_GT(up.y / up.w, 0.0f);
}

}  // namespace
}  // namespace engine::desktop
