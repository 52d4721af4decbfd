#include "backends/desktop/frame_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine::desktop {
namespace {

TEST(FrameClock, PacesToTheTargetAndClampsLongFrames) {
    FrameClock clock;
    clock.Reset();
    EXPECT_FLOAT_EQ(clock.NextFrameDelta(50, true), 1.0f / 50);  // the first frame is nominal
    const double before = clock.Now();
    const float paced = clock.NextFrameDelta(50, true);
    EXPECT_GE(paced, 0.019f);
    EXPECT_LT(paced, 0.06f);
    EXPECT_GE(clock.Now() - before, 0.015);

    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FLOAT_EQ(clock.NextFrameDelta(50, true), 0.1f);  // a stall does not become one huge step
    EXPECT_LT(clock.NextFrameDelta(50, false), 0.015f);     // unpaced: just the time since the last call
}

}  // namespace
}  // namespace engine::desktop
