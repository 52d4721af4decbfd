#pragma once
// Real time for the frame loop. Frames are held to a fixed timeline (the n-th frame is due at
// start + n / rate) where the swap does not wait for the display: under the offscreen driver, or
// when vsync is refused. Sleeping "one period after the last wake-up" instead drifts, because every
// late wake-up pushes all later frames back.
#include <chrono>
#include <functional>

#include "platform/backend.h"

namespace engine::desktop {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;

    /// Where the clock reads the time and how it waits; the real steady clock unless a test hands
    /// in its own, so pacing can be checked without real sleeps.
    struct TimeSource {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
    };
    static TimeSource RealTime();

    FrameClock() : FrameClock(RealTime()) {}
    explicit FrameClock(TimeSource source);

    void Reset();
    double Now() const;
    /// Starts a frame: with `pace`, sleeps until the frame is due. Returns the real seconds since
    /// the previous frame's start, clamped to [0, 0.1] (the first frame counts as one period).
    float BeginFrame(int targetFrameRate, bool pace);
    /// The frame's drawing is finished.
    void EndFrameWork();
    const FrameTiming& last() const { return last_; }

    /// A frame this many periods late starts a new timeline instead of rushing to catch up.
    static constexpr int kMaxLatePeriods = 4;

private:
    TimeSource time_;
    Clock::time_point start_;
    Clock::time_point frameStart_ = start_;
    Clock::time_point due_ = start_;
    bool first_ = true;
    FrameTiming last_;
};

}  // namespace engine::desktop
