/*
 * Advances the count-down by one frame, reporting from the time left before that frame's delta is
 * subtracted.
 */
#include "outfits/booster_countdown.h"

#include <cmath>

BoosterCountdown::Frame BoosterCountdown::Step(float unscaledDelta) {
    Frame f;
    f.fill = remaining_ / kTotal;
    if (closed_ || pauseTimer) return f;
    if (remaining_ <= 0) {
        f.digit = 0;
        f.tick = true;
        f.close = true;
        f.fill = 0;
        closed_ = true;
        return f;
    }
    // nextTick_ starts equal to remaining_, so the first running frame already shows 5.
    if (remaining_ <= nextTick_) {
        f.digit = static_cast<int>(std::nearbyint(remaining_));
        f.tick = true;
        nextTick_ -= 1;
    }
    f.fill = remaining_ / kTotal;
    remaining_ -= unscaledDelta;
    return f;
}
