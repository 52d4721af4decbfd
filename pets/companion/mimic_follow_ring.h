#pragma once
// Where the companion runs: the follow point (the character's place plus the pet's offset) as it
// was one delay ago sideways and in height, and level with the character along the track.
//
// A warm-up of about `delay` seconds records one follow point per frame while the pet sits on the
// follow point; then every frame reads the oldest point and writes the newest in its place, so a
// point is read one ring length after it was written. A change of delay starts the warm-up again.
//
// Mended faults: a delay of 0 or less records nothing and places the pet on the follow point (the
// ring would stay empty and its first read fail); a frame of no game time (the run paused)
// records nothing, so a pause neither grows the ring nor stretches the lag.
#include <vector>

#include "platform/math.h"

class MimicFollowRing {
public:
    /// Room for about a second of points at 60 frames a second, so the warm-up at a run's start
    /// does not grow the ring frame by frame.
    MimicFollowRing() { positions.reserve(64); }
    /// The pet's place this frame for the follow point `followPoint`.
    engine::Vec3 Step(const engine::Vec3& followPoint, float frameTime, float delay);
    /// Forgets the recorded points: the warm-up starts again.
    void Reset();

    bool full() const { return positionsSet; }
    size_t size() const { return positions.size(); }

private:
    std::vector<engine::Vec3> positions;
    bool positionsSet = false;
    size_t delayedPos = 0;
    size_t actualPos = 0;
    float waitingTime = 0;
    float oldDelay = 0;
    engine::Vec3 shown{0.0f};  // the ring point placed last
};
