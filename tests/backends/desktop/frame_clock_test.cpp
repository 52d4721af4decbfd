#include "backends/desktop/frame_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine::desktop {
namespace {

using namespace std::chrono_literals;
using Clock = FrameClock::Clock;

// A hand-driven clock: work "takes" whatever the test advances, and a sleep wakes `lateness`
// after it was due, the way a busy phone does.
struct FakeTime {
    Clock::time_point now{};
    Clock::duration lateness{};
    int sleeps = 0;

    FrameClock::TimeSource Source() {
        return {[this] { return now; },
                [this](Clock::time_point due) {
                    ++sleeps;
                    if (due > now) now = due + lateness;
                }};
    }
    void Work(Clock::duration d) { now += d; }
};

TEST(FrameClock, HoldsFramesToAFixedTimelineThatLateWakeUpsDoNotShift) {
    FakeTime time;
    time.lateness = 2ms;
    FrameClock clock(time.Source());
    EXPECT_FLOAT_EQ(clock.BeginFrame(50, true), 1.0f / 50);  // the first frame is nominal
    const double start = clock.Now();

    time.Work(50ms);  // a frame whose work overruns by 30 ms...
    clock.BeginFrame(50, true);
    EXPECT_TRUE(clock.last().paced);
    EXPECT_EQ(time.sleeps, 0) << "...is followed by one that does not sleep";

    time.Work(1ms);
    clock.BeginFrame(50, true);  // still behind: due at 40 ms, it is 51 ms
    clock.BeginFrame(50, true);  // due at 60 ms, wakes 2 ms late
    clock.BeginFrame(50, true);  // due at 80 ms: the late wake-up did not push it to 82 + 20
    EXPECT_EQ(time.sleeps, 2);
    EXPECT_NEAR(clock.Now() - start, 0.080 + 0.002, 1e-9);
}

TEST(FrameClock, MeasuresWorkWithoutTheSleepAndClampsLongFrames) {
    FakeTime time;
    FrameClock clock(time.Source());
    clock.BeginFrame(50, true);
    time.Work(5ms);
    clock.EndFrameWork();
    EXPECT_TRUE(clock.last().measured);
    EXPECT_NEAR(clock.last().workSeconds, 0.005, 1e-9);

    EXPECT_NEAR(clock.BeginFrame(50, true), 0.020f, 1e-6);  // slept the rest of the period
    clock.EndFrameWork();
    EXPECT_NEAR(clock.last().workSeconds, 0.0, 1e-9) << "the pacing sleep is not work";
    EXPECT_NEAR(clock.last().intervalSeconds, 0.020, 1e-9);

    time.Work(150ms);
    EXPECT_FLOAT_EQ(clock.BeginFrame(50, true), 0.1f);  // a stall does not become one huge step
    EXPECT_NEAR(clock.last().intervalSeconds, 0.150, 1e-9);
    const double afterStall = clock.Now();
    clock.BeginFrame(50, true);  // a new timeline from the stall: no burst of frames to catch up
    EXPECT_NEAR(clock.Now() - afterStall, 0.020, 1e-9);

    const int sleepsBefore = time.sleeps;
    time.Work(3ms);
    EXPECT_NEAR(clock.BeginFrame(50, false), 0.003f, 1e-6);
    EXPECT_FALSE(clock.last().paced);
    EXPECT_EQ(time.sleeps, sleepsBefore) << "an unpaced frame never waits";
}

TEST(FrameClock, RealTimeReadsTheSteadyClock) {
    FrameClock clock;
    const double a = clock.Now();
    EXPECT_GE(clock.Now(), a);
    EXPECT_FLOAT_EQ(clock.BeginFrame(60, false), 1.0f / 60);
}

}  // namespace
}  // namespace engine::desktop
