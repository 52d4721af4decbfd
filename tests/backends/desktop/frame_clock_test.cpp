#include "backends/desktop/frame_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine::desktop {
namespace {

using namespace std::chrono_literals;

// Real sleeps: bounds are loose where a busy machine could wake late, tight where the clock must
// not wait at all.
TEST(FrameClock, HoldsFramesToAFixedTimelineThatLateWakeUpsDoNotShift) {
    FrameClock clock;
    clock.Reset();
    EXPECT_FLOAT_EQ(clock.BeginFrame(50, true), 1.0f / 50);  // the first frame is nominal
    const double start = clock.Now();
    // A frame whose work overruns by 30 ms is followed by one that does not sleep...
    std::this_thread::sleep_for(50ms);
    clock.BeginFrame(50, true);
    EXPECT_TRUE(clock.last().paced);
    std::this_thread::sleep_for(1ms);
    // ...then the frames fall back onto the timeline: frame k is due at start + k / 50 s.
    clock.BeginFrame(50, true);
    clock.BeginFrame(50, true);
    clock.BeginFrame(50, true);
    const double elapsed = clock.Now() - start;
    EXPECT_GE(elapsed, 4 * 0.02 - 0.001);
    EXPECT_LT(elapsed, 4 * 0.02 + 0.015) << "the wait was counted from the late wake-up";
}

TEST(FrameClock, MeasuresWorkWithoutTheSleepAndClampsLongFrames) {
    FrameClock clock;
    clock.Reset();
    clock.BeginFrame(50, true);
    std::this_thread::sleep_for(5ms);
    clock.EndFrameWork();
    EXPECT_TRUE(clock.last().measured);
    EXPECT_GE(clock.last().workSeconds, 0.005);
    EXPECT_LT(clock.last().workSeconds, 0.02);

    const float paced = clock.BeginFrame(50, true);
    EXPECT_GE(paced, 0.019f);
    clock.EndFrameWork();
    EXPECT_LT(clock.last().workSeconds, 0.01) << "the pacing sleep is not work";
    EXPECT_GE(clock.last().intervalSeconds, 0.019);

    std::this_thread::sleep_for(150ms);
    EXPECT_FLOAT_EQ(clock.BeginFrame(50, true), 0.1f);  // a stall does not become one huge step
    const double afterStall = clock.Now();
    clock.BeginFrame(50, true);  // a new timeline from the stall: no burst of frames to catch up
    EXPECT_GE(clock.Now() - afterStall, 0.015);

    const float unpaced = clock.BeginFrame(50, false);
    EXPECT_LT(unpaced, 0.015f);
    EXPECT_FALSE(clock.last().paced);
}

}  // namespace
}  // namespace engine::desktop
