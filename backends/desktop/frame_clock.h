#pragma once
// Real time for the frame loop: seconds since opening, and the measured length of each frame,
// sleeping to hold a target frame rate when the display does not pace the swaps.
#include <chrono>

namespace engine::desktop {

class FrameClock {
public:
    void Reset();
    double Now() const;
    /// Seconds since the previous call, clamped to [0, 0.1]; sleeps first when `pace` is set.
    float NextFrameDelta(int targetFrameRate, bool pace);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_ = Clock::now();
    Clock::time_point last_ = start_;
    bool first_ = true;
};

}  // namespace engine::desktop
