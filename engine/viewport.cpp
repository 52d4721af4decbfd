/*
 * Converts points between interface coordinates, viewport coordinates (0 to 1, y up) and world
 * space. The interface conversions go through a uniform, centred fit into the current view size,
 * and the world ones through a camera's axes and field of view. Both depend on the one shared
 * size, so it has to be set before converting whenever the view changes.
 */
#include "platform/viewport.h"

#include <algorithm>
#include <cmath>

#include "platform/render.h"

namespace engine {
namespace {
// Until a backend says otherwise: the portrait window the game opens by default.
Vec2 g_size{540.0f, 960.0f};

// The interface screen scaled uniformly into the view and centred, as the window draws it.
struct UiFit {
    float scale, offsetX, offsetY;
};
// The smaller ratio wins so the whole interface fits; the other direction gets equal margins on
// both sides.
UiFit Fit() {
    const float scale = std::min(g_size.x / kUiWidth, g_size.y / kUiHeight);
    return {scale, 0.5f * (g_size.x - kUiWidth * scale), 0.5f * (g_size.y - kUiHeight * scale)};
}

struct CameraFrame {
    Vec3 position, right, up, forward;
    float tanHalfFovY, aspect;
};
// The columns of the rotation matrix are the camera's axes, with +z as forward. The field of view
// is vertical and is clamped because its half-angle tangent is 0 at 0 degrees and grows without
// bound towards 180.
CameraFrame FrameOf(const Camera& camera) {
    const Transform* t = camera.transform();
    const glm::mat3 r = glm::mat3_cast(glm::normalize(t->rotation()));
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    return {t->position(), r[0], r[1], r[2], std::tan(glm::radians(fov) * 0.5f), g_size.x / g_size.y};
}
}  // namespace

Vec2 Viewport::size() {
    return g_size;
}

void Viewport::setSize(Vec2 pixels) {
    // Sizes under one pixel are ignored and the last good one stays, which keeps the divisions by
    // g_size from hitting zero.
    if (pixels.x >= 1.0f && pixels.y >= 1.0f) g_size = pixels;
}

Vec2 Viewport::UiToViewportPoint(Vec2 ui) {
    const UiFit f = Fit();
    const Vec2 window{f.offsetX + ui.x * f.scale, f.offsetY + ui.y * f.scale};
    // Interface y runs down and viewport y runs up, hence the flip.
    return {window.x / g_size.x, 1.0f - window.y / g_size.y};
}

Vec2 Viewport::ViewportToUiPoint(Vec2 viewport) {
    const UiFit f = Fit();
    const Vec2 window{viewport.x * g_size.x, (1.0f - viewport.y) * g_size.y};
    return {(window.x - f.offsetX) / f.scale, (window.y - f.offsetY) / f.scale};
}

Ray Viewport::ViewportPointToRay(const Camera& camera, Vec2 viewport) {
    const CameraFrame c = FrameOf(camera);
    // Maps 0..1 to -1..1, so the centre 0.5 gives 0 and the ray runs straight along forward.
    const float x = (2.0f * viewport.x - 1.0f) * c.tanHalfFovY * c.aspect;
    const float y = (2.0f * viewport.y - 1.0f) * c.tanHalfFovY;
    return {c.position, glm::normalize(c.forward + c.right * x + c.up * y)};
}

// Depth is measured along forward, not as straight-line distance, and is written even on failure,
// while viewport is then left untouched. True only means the point is in front of the camera; the
// result may lie outside 0..1.
bool Viewport::WorldToViewportPoint(const Camera& camera, const Vec3& world, Vec2& viewport, float& depth) {
    const CameraFrame c = FrameOf(camera);
    const Vec3 d = world - c.position;
    depth = glm::dot(d, c.forward);
    if (depth <= 1e-6f) return false;
    const float x = glm::dot(d, c.right) / (depth * c.tanHalfFovY * c.aspect);
    const float y = glm::dot(d, c.up) / (depth * c.tanHalfFovY);
    viewport = {0.5f * (x + 1.0f), 0.5f * (y + 1.0f)};
    return true;
}

Vec3 Viewport::ViewportToWorldPoint(const Camera& camera, Vec2 viewport, float depth) {
    const CameraFrame c = FrameOf(camera);
    const float x = (2.0f * viewport.x - 1.0f) * c.tanHalfFovY * c.aspect;
    const float y = (2.0f * viewport.y - 1.0f) * c.tanHalfFovY;
    // The direction is not normalized, so its forward part stays 1 and depth matches what
    // WorldToViewportPoint reports.
    return c.position + (c.forward + c.right * x + c.up * y) * depth;
}

}  // namespace engine
