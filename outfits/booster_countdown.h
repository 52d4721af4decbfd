#pragma once
// The booster popup's five-second count-down on real time: the digits 5, 4, 3, 2, 1 at whole
// seconds, each with a tick, then "0", a tick and the popup closes. A paused count-down (a video
// is playing) neither counts nor closes.
#include <optional>

class BoosterCountdown {
public:
    static constexpr float kTotal = 5;

    struct Frame {
        /// The digit to show now, if it changes this frame.
        std::optional<int> digit;
        bool tick = false;
        bool close = false;
        /// The ring's fill, remaining / total.
        float fill = 1;
    };

    bool pauseTimer = false;

    /// One frame of `unscaledDelta` real seconds.
    Frame Step(float unscaledDelta);
    float remaining() const { return remaining_; }
    bool closed() const { return closed_; }

private:
    float remaining_ = kTotal;
    float nextTick_ = kTotal;
    bool closed_ = false;
};
