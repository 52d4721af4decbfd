#pragma once
// Where the 3D view lies on the screen: the drawn view fills the window (or, headless, a window
// of the size the game was opened with), while the interface keeps its portrait screen fitted
// and centred inside it. Viewport points run from (0, 0) at the bottom left of the view to (1, 1)
// at its top right. Touches arrive as interface points; these calls turn them into rays from a
// camera, and a point of the world back into the interface point a finger would touch.
#include "platform/math.h"

namespace engine {

class Camera;

struct Ray {
    Vec3 origin{0.0f};
    /// Unit length.
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Viewport {
public:
    /// The drawn view's size in pixels (never zero).
    static Vec2 size();
    /// Engine side: the backend's view size, set every frame before the game's updates.
    static void setSize(Vec2 pixels);

    /// An interface point (platform/render.h) as a viewport point.
    static Vec2 UiToViewportPoint(Vec2 ui);
    static Vec2 ViewportToUiPoint(Vec2 viewport);

    /// The ray from `camera` through a viewport point (may lie outside 0..1).
    static Ray ViewportPointToRay(const Camera& camera, Vec2 viewport);
    /// A world point as the viewport point where it is drawn, and its depth along the camera's
    /// view in `depth`; false when it lies behind the camera.
    static bool WorldToViewportPoint(const Camera& camera, const Vec3& world, Vec2& viewport, float& depth);
    /// The world point drawn at a viewport point, `depth` units along the camera's view.
    static Vec3 ViewportToWorldPoint(const Camera& camera, Vec2 viewport, float depth);
};

}  // namespace engine
