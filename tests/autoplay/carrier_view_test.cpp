// Where the bot expects a floating carrier to be: straight on, turning back at either side.
#include "autoplay/carrier_view.h"

#include <gtest/gtest.h>

TEST(CarrierViewTest, ACarrierTurnsBackAtEitherSide) {
    struct Case {
        float x, vx, t, expected;
    };
    const Case cases[] = {
        {0, 2, 0.5f, 1}, {0, 2, 1, 2},     {0, 2, 1.5f, 1}, {0, 2, 3, -2},       {1, -2, 2, -1},
        {-2, 0, 5, -2},  {2, 4, 0.25f, 1}, {0, 2, 4, 0},    {0.5f, -1, 0, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CarrierXAfter(c.x, c.vx, c.t, 2), c.expected, 1e-4f)
            << c.x << " at " << c.vx << " for " << c.t;
}
