#pragma once
// The slide's director: keyframed position and rotation tracks for the two substitutes (the
// sliding character and its camera), played by the slide itself frame by frame. Positions and
// rotations are in world space; rotation keys are Euler degrees, turned the shortest way.
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/scene.h"

struct SlideTimeline {
    enum class Target { Player, Camera };
    struct Track {
        Target target = Target::Player;
        /// Position or Rotation keys (the track's path is not used).
        engine::AnimationTrack keys;
    };

    std::vector<Track> tracks;
    /// Seconds the slide lasts.
    float duration = 0;

    /// Puts the substitutes where the timeline has them at `time` (held at the ends).
    void Apply(float time, engine::Transform* player, engine::Transform* camera) const;
    /// What keeps it from being played ("" when nothing): no tracks, no length, keys out of order.
    std::string Problem() const;
};
