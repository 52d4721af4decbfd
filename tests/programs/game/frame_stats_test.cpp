/*
 * Feeds hand-made frame timings with allocation counts into FrameStats and checks the summary that
 * ToJson returns, covering a full sample, a value past the histogram and no frames at all.
 */
#include "programs/game/frame_stats.h"

#include <gtest/gtest.h>

namespace {

// Takes milliseconds and stores seconds, the unit of FrameTiming; the results come back in
// milliseconds.
engine::FrameTiming Frame(double workMs, double intervalMs = 16.67, bool paced = true) {
    engine::FrameTiming t;
    t.workSeconds = workMs / 1000.0;
    t.intervalSeconds = intervalMs / 1000.0;
    t.paced = paced;
    t.measured = true;
    return t;
}

TEST(FrameStats, NearestRankMedianAndNinetyNinthPercentile) {
    FrameStats stats;
    // 98 quick frames, then two slow ones: p99 of 100 frames is the 99th value, the first slow one.
    for (int i = 0; i < 98; ++i) stats.Add(Frame(8.0 + 0.01 * i), 0);
    stats.Add(Frame(20.0, 33.3), 3);
    stats.Add(Frame(40.0, 50.0, false), 0);
    const engine::Json j = stats.ToJson();
    EXPECT_EQ(j["count"], 100);
    // The nearest rank for 100 frames is the 50th value, i = 49, so 8.0 + 0.49 = 8.49. The
    // tolerance leaves room for rounding to a histogram bin, which the exact maximum below does
    // not need.
    EXPECT_NEAR(j["medianMs"].get<double>(), 8.49, 0.011);
    EXPECT_NEAR(j["p99Ms"].get<double>(), 20.0, 0.011);
    EXPECT_DOUBLE_EQ(j["maxMs"].get<double>(), 40.0);
    EXPECT_EQ(j["over16_7"], 2);
    EXPECT_NEAR(j["intervalMedianMs"].get<double>(), 16.67, 0.011);
    EXPECT_NEAR(j["intervalMaxMs"].get<double>(), 50.0, 0.011);
    EXPECT_EQ(j["pacedFrames"], 99);
    EXPECT_EQ(j["allocationsMedian"], 0);
    // Three allocations over 100 frames give 0.03, while the median stays 0.
    EXPECT_DOUBLE_EQ(j["allocationsMean"].get<double>(), 0.03);
    EXPECT_EQ(j["allocationsMax"], 3);
}

TEST(FrameStats, FramesBeyondTheHistogramKeepTheirMaximum) {
    FrameStats stats;
    stats.Add(Frame(900.0, 1000.0), 100000);
    const engine::Json j = stats.ToJson();
    EXPECT_DOUBLE_EQ(j["maxMs"].get<double>(), 900.0);
    EXPECT_LE(j["p99Ms"].get<double>(), 900.0);
    EXPECT_GE(j["p99Ms"].get<double>(), 249.0);  // at least the last bin, never below it
    EXPECT_EQ(j["allocationsMax"], 100000);
}

TEST(FrameStats, EmptyStatsReportZeroes) {
    const engine::Json j = FrameStats().ToJson();
    EXPECT_EQ(j["count"], 0);
    EXPECT_EQ(j["medianMs"], 0);
    EXPECT_EQ(j["p99Ms"], 0);
}

}  // namespace
