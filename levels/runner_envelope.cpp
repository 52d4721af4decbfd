/*
 * Turns the runner's authored actions into the limits the passability search works with; an action
 * that is not of the expected kind fails its cast and leaves the default.
 */
#include "levels/runner_envelope.h"

#include "runner/action_jumps.h"
#include "runner/action_move_lane.h"
#include "runner/action_slide.h"
#include "runner/runner_content.h"

namespace {
constexpr float kGravity = 9.81f;  // the runner body's
}

RunnerEnvelope RunnerEnvelopeOf(const RunnerContent& runner, float topSpeedFactor) {
    RunnerEnvelope e;
    if (const auto* jump = dynamic_cast<const ActionJumpUsingPhysics*>(runner.ActionOf(runner.jump))) {
        // Takes upForce as the launch speed: 9.81 gives an apex of 4.905 and 2 s in the air.
        e.jumpApex = jump->upForce * jump->upForce / (2 * kGravity);
        e.jumpDuration = 2 * jump->upForce / kGravity;
    }
    if (const auto* slide = dynamic_cast<const ActionSlide*>(runner.ActionOf(runner.slide)))
        e.slideDuration = slide->duration;
    // The left move's duration stands for lane changes to either side.
    if (const auto* lane = dynamic_cast<const ActionMoveLane*>(runner.ActionOf(runner.moveLeft)))
        e.laneChangeDuration = lane->duration;
    e.baseSpeed = runner.baseSpeed;
    e.maxSpeedFactor = topSpeedFactor;
    return e;
}
