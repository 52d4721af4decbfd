/*
 * Paces frames and measures them. BeginFrame opens a frame and resets its timing record,
 * EndFrameWork adds the work time to that record, and both rely on frameStart_, so they must be
 * called in that order.
 */
#include "backends/desktop/frame_clock.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace engine::desktop {
namespace {
double Seconds(FrameClock::Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}
}  // namespace

FrameClock::TimeSource FrameClock::RealTime() {
    return {[] { return Clock::now(); }, [](Clock::time_point due) { std::this_thread::sleep_until(due); }};
}

FrameClock::FrameClock(TimeSource source) : time_(std::move(source)) {
    Reset();
}

void FrameClock::Reset() {
    start_ = frameStart_ = due_ = time_.now();
    first_ = true;
    last_ = {};
}

double FrameClock::Now() const {
    return Seconds(time_.now() - start_);
}

float FrameClock::BeginFrame(int targetFrameRate, bool pace) {
    Clock::time_point now = time_.now();
    const bool timed = pace && targetFrameRate > 0;
    const double period = targetFrameRate > 0 ? 1.0 / targetFrameRate : 1.0 / 60.0;
    if (timed) {
        const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period));
        due_ = first_ ? now : due_ + step;
        // At 50 frames a second the step is 20 ms. A frame due at 100 ms that arrives at 110 runs
        // at once and the next stays due at 120; one arriving after 180 restarts the timeline.
        if (now > due_ + kMaxLatePeriods * step) {
            due_ = now;  // after a stall, play on from now
        } else if (now < due_) {
            time_.sleepUntil(due_);
            now = time_.now();
        }
    }
    const double interval = first_ ? period : Seconds(now - frameStart_);
    frameStart_ = now;
    first_ = false;
    last_ = {};
    last_.intervalSeconds = interval;
    last_.paced = timed;
    // Only the returned step is clamped; last_ keeps the full interval.
    return static_cast<float>(std::clamp(interval, 0.0, 0.1));
}

void FrameClock::EndFrameWork() {
    last_.workSeconds = Seconds(time_.now() - frameStart_);
    last_.measured = true;
}

}  // namespace engine::desktop
