#include "backends/desktop/frame_clock.h"

#include <algorithm>
#include <thread>

namespace engine::desktop {

void FrameClock::Reset() {
    start_ = last_ = Clock::now();
    first_ = true;
}

double FrameClock::Now() const {
    return std::chrono::duration<double>(Clock::now() - start_).count();
}

float FrameClock::NextFrameDelta(int targetFrameRate, bool pace) {
    if (pace && targetFrameRate > 0) {
        const auto due = last_ + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(1.0 / targetFrameRate));
        std::this_thread::sleep_until(due);
    }
    const Clock::time_point now = Clock::now();
    float delta = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    if (first_) {  // the first frame's time is loading, not play
        first_ = false;
        delta = targetFrameRate > 0 ? 1.0f / static_cast<float>(targetFrameRate) : 1.0f / 60.0f;
    }
    return std::clamp(delta, 0.0f, 0.1f);
}

}  // namespace engine::desktop
