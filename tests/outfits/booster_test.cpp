// The wardrobe's bonus gauge and the booster popup's count-down.
#include <gtest/gtest.h>

#include "outfits/booster_countdown.h"
#include "outfits/booster_info.h"

namespace {

// Draws the gauge as text, one letter a bar: F for filled, u for unfilled and - for any other
// state, which is the locked one.
std::string Bars(int32_t a, int32_t b, int32_t c) {
    std::string out;
    for (const BoosterBars& bar : GaugeBars(a, b, c))
        out += bar.state == BoosterBars::kFilled ? 'F' : bar.state == BoosterBars::kUnfilled ? 'u' : '-';
    return out;
}

TEST(BoosterGaugeTest, BarsAreFilledToTheValueUnfilledToTheTiersTopAndLockedBeyond) {
    struct Case {
        int32_t a, b, c;
        const char* bars;
    };
    // Ten bars stand for `c`, so a value fills value * 10 / c of them. With 3, 9 and 12 that is
    // 2.5 and 7.5, rounded to 2 and 8: two filled, six unfilled, two locked. A `c` of zero or less
    // locks every bar.
    const Case cases[] = {
        {4, 8, 10, "FFFFuuuu--"},   {2, 6, 12, "FFuuu-----"},    // 1.67 and 5 bars
        {3, 9, 12, "FFuuuuuu--"},                                // 2.5 and 7.5 bars: halves to even
        {12, 12, 12, "FFFFFFFFFF"}, {20, 30, 12, "FFFFFFFFFF"},  // above the best: full
        {0, 0, 12, "----------"},   {3, 5, 0, "----------"},     // no tier boosts the kind
        {3, 5, -4, "----------"},
    };
    for (const Case& c : cases) EXPECT_EQ(Bars(c.a, c.b, c.c), c.bars) << c.a << " " << c.b << " " << c.c;
}

TEST(BoosterCountdownTest, AtQuarterSecondFramesTheDigitsComeOnWholeSecondsAndItClosesOnFrame21) {
    BoosterCountdown countdown;
    std::vector<std::pair<int, int>> shown;  // frame, digit
    int closedOn = 0, ticks = 0;
    // The limit of 30 ends the loop even if the countdown never closes; closedOn then stays 0 and
    // fails below.
    for (int frame = 1; frame <= 30 && !closedOn; ++frame) {
        const BoosterCountdown::Frame f = countdown.Step(0.25f);
        if (f.digit && !f.close) shown.emplace_back(frame, *f.digit);
        ticks += f.tick;
        if (f.close) closedOn = frame;
    }
    // Four frames make a second. Frame 5 begins with 4.0 seconds left and shows 4; frame 21 begins
    // with none left and closes. 0.25 is exact in a float, so the frame numbers do not drift.
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 5}, {5, 4}, {9, 3}, {13, 2}, {17, 1}}));
    EXPECT_EQ(closedOn, 21);
    EXPECT_EQ(ticks, 6);
}

TEST(BoosterCountdownTest, APausedCountdownNeitherCountsNorCloses) {
    BoosterCountdown countdown;
    countdown.Step(1.0f);
    countdown.pauseTimer = true;
    // A hundred seconds pass, far more than the four left.
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(countdown.Step(1.0f).close);
    EXPECT_FLOAT_EQ(countdown.remaining(), 4.0f);
}

}  // namespace
