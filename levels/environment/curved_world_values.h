#pragma once
// The range of the track's sideways bend and how each swing of it is timed.
#include <vector>

#include "platform/math.h"
#include "platform/tween.h"

struct CurvedWorldValues {
    /// The bend swings between `min` (one side of straight, below 0) and `max` (the other side).
    float min = 0;
    float max = 0;
    /// Seconds of a swing and of the pause before it: random fractions in [x, y].
    engine::Vec2 durationRange{0.0f};
    engine::Vec2 delayRange{0.0f};
    /// Easing curves a swing picks from; linear when there are none.
    std::vector<engine::Ease> EaseOptions;

    struct Swing {
        float target = 0;
        engine::Ease ease = engine::Ease::Linear;
        float duration = 0;
        float delay = 0;
    };
    /// Where the next target is drawn from: [min, 0] while bent towards max (current > 0), else
    /// [0, max], so the bend swings to alternate sides.
    engine::Vec2 TargetRange(float currentCurve) const;
    /// The next swing from the current target, drawn from the game's random generator.
    Swing GetRandomValue(float currentCurve) const;
};
