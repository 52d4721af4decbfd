#pragma once
// What a player sees ahead of the runner on one lane: the nearest obstacle and how to get past
// it, and the pick-ups lying there. Built from physics queries only.
#include <optional>
#include <vector>

#include "platform/math.h"
#include "runner/runner_layers.h"

enum class ObstacleKind {
    Low,    // jump over it
    High,   // slide under it
    Block,  // change lane
};

struct SeenObstacle {
    float distance = 0;  // from the runner to its near face
    float depth = 0;     // along the track
    ObstacleKind kind = ObstacleKind::Block;
};

struct LaneView {
    float x = 0;
    std::optional<SeenObstacle> obstacle;
    int pickUps = 0;
};

struct LookAheadSettings {
    float lookAhead = 18;
    /// Obstacles whose top is at most this high are jumped.
    float maxJumpTop = 1.35f;
    /// Obstacles whose bottom is at least this high are slid under.
    float minSlideBottom = 0.55f;
    float laneHalfWidth = 0.8f;
};

/// Looks along each lane from the runner's position: `views` gets one entry per lane, in the
/// lanes' order (it keeps its storage, so a bot that looks every frame allocates nothing).
void LookAhead(const engine::Vec3& runner, const std::vector<float>& lanesX, const RunnerLayers& layers,
               const LookAheadSettings& settings, std::vector<LaneView>& views);
