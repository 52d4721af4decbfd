/*
 * Draws the next swing of the track's bend: a target across straight from the current bend, plus
 * easing, duration and pause.
 */
#include "levels/environment/curved_world_values.h"

#include "platform/random.h"

engine::Vec2 CurvedWorldValues::TargetRange(float currentCurve) const {
    // With min -0.5 and max 0.8, a bend of 0.3 draws from [-0.5, 0]; a bend of exactly 0 draws
    // from [0, 0.8].
    return currentCurve > 0 ? engine::Vec2(min, 0) : engine::Vec2(0, max);
}

CurvedWorldValues::Swing CurvedWorldValues::GetRandomValue(float currentCurve) const {
    Swing swing;
    const engine::Vec2 range = TargetRange(currentCurve);
    swing.target = engine::Random::Range(range.x, range.y);
    // With no curves to pick from, the swing keeps its default ease.
    if (!EaseOptions.empty())
        swing.ease =
            EaseOptions[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(EaseOptions.size())))];
    swing.duration = engine::Random::Range(durationRange.x, durationRange.y);
    swing.delay = engine::Random::Range(delayRange.x, delayRange.y);
    return swing;
}
