#pragma once
// Whether a level block leaves the runner a way through: from every lane it may enter in, with
// lane changes, jumps and slides, one action at a time, at a given forward speed, optionally with a
// reaction time between actions. Obstacles are the world's collider boxes (the union of every
// model of a size, since any of them may be drawn).
#include <string>

#include "levels/level_block.h"
#include "levels/world_reference_data.h"

/// The runner's reach as the level content is designed against (content/README.md).
struct RunnerEnvelope {
    float radius = 0.5f;
    float standingHeight = 1.0f;  // the runner's sphere standing, and squashed in a slide
    float slidingHeight = 0.5f;
    float jumpApex = 1.5f;  // lowest point of the runner at the top of a jump
    float jumpDuration = 0.75f;
    float slideDuration = 0.9f;
    float laneChangeDuration = 0.3f;
    /// Seconds of plain running a player needs after one action ends before the next can start:
    /// the time to see what comes and react. 0 lets actions follow each other at once.
    float reactionTime = 0.0f;
    float baseSpeed = 10.0f;
    float maxSpeedFactor = 1.5f;
    int laneCount = 3;
};

struct PassabilityFailure {
    int entryLane = 0;  // -1, 0 or 1
};

/// True when the block can be run through from every entry lane; otherwise `failure` names the
/// first entry lane without a way through.
bool IsBlockPassable(const LevelBlock& block, const SO_WorldReferenceData& world, float mirror, float speed,
                     const RunnerEnvelope& runner = {}, PassabilityFailure* failure = nullptr);
