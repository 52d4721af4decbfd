#pragma once
// A simple camera behind and above the runner, looking down the track. It follows the lane
// changes softly and ignores the hops of jumps, so the picture stays calm.
#include "platform/math.h"
#include "platform/scene.h"

class RunnerFollowCamera : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vec3 offset{0, 3.4f, -6.0f};
    /// Down-tilt of the view, degrees.
    float pitch = 16.0f;
    /// How quickly the camera catches up sideways and vertically (per second).
    float sideFollow = 8.0f;
    float heightFollow = 3.0f;

    void Start() override;
    void LateUpdate() override;

private:
    void Place(float blendX, float blendY);
};
