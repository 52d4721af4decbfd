#pragma once
// A lane change one lane left or right. The runner's x is placed directly over `duration`; a
// change that starts part-way (a reversal after a side hit) covers only the rest. The visible
// model leans, turns or hops along the way.
#include <cstdint>
#include <limits>

#include "runner/base_action.h"
#include "runner/curve.h"

class CharacterSettings;

class ActionMoveLane : public BaseAction {
public:
    /// +1 towards higher lane indices (right), -1 towards lower (left).
    int32_t laneOffset = 1;
    float duration = 0.3f;
    /// Margin when rounding the position to lanes; must be large enough that a change from every
    /// lane centre reaches the neighbouring lane.
    float epsilon = std::numeric_limits<float>::denorm_min();
    Curve turningCurve = Curve::Linear01();
    Curve jumpingCurve = Curve::Linear01();
    bool doLocalPosition = false;
    bool doLocalRotation = false;
    float localHeight = 0.5f;

    engine::Task Process(InfiniteRunnerCharacterController& controller) override;
    void Interrupt(InfiniteRunnerCharacterController& controller) override;
};

/// The lanes a change starts from and goes to, and the share of `duration` already covered.
struct LaneChangePlan {
    int32_t originLane = 0;
    int32_t targetLane = 0;
    float originX = 0;
    float targetX = 0;
    float elapsed = 0;
    /// False when there is no lane that way: the change does nothing.
    bool valid = false;
};
LaneChangePlan PlanLaneChange(const ActionMoveLane& move, const CharacterSettings& settings, float x);
