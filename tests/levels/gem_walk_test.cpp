/*
 * Checks how many segments remain until the next gem, given the gaps between gems and the segments
 * already passed.
 */
#include "levels/scaler/gem_walk.h"

#include <gtest/gtest.h>

#include "level_test_world.h"

TEST(GemWalk, WalksTheGapsAndRepeatsTheLast) {
    struct Case {
        std::vector<int32_t> gaps;
        int32_t passed;
        int32_t expected;
    };
    // Gaps 5 and 10 put gems at 5, 15, 25 and so on: after 12 passed, 3 remain; after 16, 9
    // remain.
    for (const Case& c :
         {Case{{5, 10}, 12, 3}, Case{{5, 10}, 0, 5}, Case{{5, 10}, 5, 0}, Case{{5, 10}, 16, 9},
          Case{{5, 10}, 1000, 5}, Case{{3}, 7, 2}, Case{{0, 4}, 0, 0}}) {
        LogCapture log;
        EXPECT_EQ(NextGemAtSegment(c.gaps, c.passed), c.expected) << c.passed;
        EXPECT_EQ(log.Errors(), 0);
    }
}

TEST(GemWalk, GapsThatCannotReachTheCountGiveNoGem) {
    for (const std::vector<int32_t>& gaps : {std::vector<int32_t>{}, {4, 0}, {6, -2}}) {
        LogCapture log;
        // The largest 32-bit value means no gem. Gaps 4 and 0 stay at 4 for good and never reach
        // 20.
        EXPECT_EQ(NextGemAtSegment(gaps, 20), 2147483647);
        EXPECT_EQ(log.Errors(), 1);
    }
}
