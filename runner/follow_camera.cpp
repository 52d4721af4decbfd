/*
 * Start snaps the camera to its goal behind the target, and each LateUpdate then closes part of
 * the remaining sideways and vertical gap.
 */
#include "runner/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/time.h"

void RunnerFollowCamera::Start() {
    Place(1, 1);
}

void RunnerFollowCamera::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    // At dt = 0.02 and sideFollow = 8 the camera closes 16% of the gap. The cap at 1 keeps a long
    // frame from overshooting.
    Place(std::min(1.0f, dt * sideFollow), std::min(1.0f, dt * heightFollow));
}

void RunnerFollowCamera::Place(float blendX, float blendY) {
    engine::GameObject* t = target.get();
    if (!t) return;
    const engine::Vec3 goal = t->transform()->position() + offset;
    engine::Vec3 p = transform()->position();
    p.x += (goal.x - p.x) * blendX;
    p.y += (goal.y - p.y) * blendY;
    // Forward distance is copied without smoothing, so the camera never lags along the track.
    p.z = goal.z;
    transform()->setPosition(p);
    const float r = pitch * 3.14159265f / 180.0f;
    const engine::Vec3 look{0, -std::sin(r), std::cos(r)};
    transform()->setRotation(glm::rotation(engine::kForward, look));
}
