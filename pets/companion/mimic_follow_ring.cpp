/*
 * Delays the follow point through a ring with one read and one write index. Warm-up fills it and
 * leaves the write index at its end, so both indices then run from slot 0 in step.
 */
#include "pets/companion/mimic_follow_ring.h"

void MimicFollowRing::Reset() {
    positions.clear();
    positionsSet = false;
    delayedPos = actualPos = 0;
    waitingTime = 0;
}

engine::Vec3 MimicFollowRing::Step(const engine::Vec3& followPoint, float frameTime, float delay) {
    if (delay <= 0) {
        if (!positions.empty() || positionsSet) Reset();
        return followPoint;
    }
    if (!positionsSet) {
        if (frameTime <= 0) return followPoint;
        if (waitingTime < delay) {
            waitingTime += frameTime;
            positions.push_back(followPoint);
            if (delayedPos >= positions.size()) delayedPos = 0;
            positions[delayedPos++] = followPoint;
        } else {
            oldDelay = delay;
            positionsSet = true;
            shown = followPoint;
        }
        return followPoint;
    }
    if (frameTime <= 0) return {shown.x, shown.y, followPoint.z};  // paused: the pet holds its place
    if (actualPos >= positions.size()) actualPos = 0;
    // Reading before writing yields the oldest point. With delay 0.25 and frames of 0.125, frames
    // 1 and 2 are recorded, frame 3 switches over, and frame 4 reads point 1 before overwriting
    // it.
    shown = positions[actualPos++];
    if (delayedPos >= positions.size()) delayedPos = 0;
    positions[delayedPos++] = followPoint;
    const engine::Vec3 placed{shown.x, shown.y, followPoint.z};
    if (delay != oldDelay) Reset();
    return placed;
}
