// The revive ring's count-down, frame by frame.
#include "flow/screens/revive_countdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A second is announced on the first frame that starts at or below it. Frame 4 starts at 5 - 3 *
// 0.375 = 3.875 and announces 4; frame 9 starts at exactly 2 and announces 2. Frame 14 starts at
// 0.125 and runs out.
TEST(ReviveCountdown, AtFramesOfThreeEighthsTheSecondsComeOnTheirIterations) {
    ReviveCountdown countdown;
    countdown.Reset();
    std::vector<std::pair<int, std::string>> announced;
    int iterations = 0;
    while (!countdown.Expired() && iterations < 100) {
        ++iterations;
        if (countdown.Frame(0.375f)) announced.emplace_back(iterations, countdown.shown());
    }
    EXPECT_EQ(announced,
              (std::vector<std::pair<int, std::string>>{{1, "5"}, {4, "4"}, {7, "3"}, {9, "2"}, {12, "1"}}));
    EXPECT_EQ(iterations, 14);
    EXPECT_EQ(countdown.shown(), "0");
    EXPECT_EQ(countdown.fill(), 0);
}

TEST(ReviveCountdown, AFrozenRingHoldsAndARestartPutsBothCountsBackToFive) {
    ReviveCountdown countdown;
    countdown.Reset();
    // Five frames of half a second take the timer from 5 to 2.5.
    for (int i = 0; i < 5; ++i) countdown.Frame(0.5f);
    EXPECT_FLOAT_EQ(countdown.countdownTimer, 2.5f);
    countdown.pauseCountdown = true;
    EXPECT_FALSE(countdown.Frame(0.5f));
    EXPECT_FLOAT_EQ(countdown.countdownTimer, 2.5f);
    countdown.Reset();
    EXPECT_EQ(countdown.countdownTimer, 5);
    EXPECT_EQ(countdown.tickTime, 5);
    EXPECT_EQ(countdown.shown(), "5");
    countdown.pauseCountdown = false;
    // The restart put the tick count back to 5 as well, so the first frame announces again.
    EXPECT_TRUE(countdown.Frame(0.5f)) << "5 is announced again";
}
