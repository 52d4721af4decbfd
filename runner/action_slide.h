#pragma once
// Slide: the runner's collider shrinks to half height for `duration` so it passes under high
// obstacles. Asked for in the air, the runner is first pulled down to the ground. Sliding off an
// edge ends the slide.
#include "platform/math.h"
#include "runner/base_action.h"

class ActionSlide : public BaseAction {
public:
    float duration = 1;
    float maxDistanceToCheck = 1;
    engine::Vec3 maxDownForce{0, -1, 0};

    static constexpr float slideRadius = 0.25f;
    static constexpr float slideCentreHeight = 0.25f;
    static constexpr float standRadius = 0.5f;
    static constexpr float standCentreHeight = 0.5f;

    engine::Task Process(InfiniteRunnerCharacterController& controller) override;
    /// Back to full size, whichever way the slide ended.
    void Interrupt(InfiniteRunnerCharacterController& controller) override;
};
