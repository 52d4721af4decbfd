/*
 * Checks that ParseWindowSize reads two plain whole numbers joined by x or X, and gives an empty
 * result for malformed or out-of-range text.
 */
#include "programs/game/window_option.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowOption, ReadsWidthByHeight) {
    const auto size = ParseWindowSize("1280x720");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 1280);
    EXPECT_EQ(size->height, 720);
    // Both ends of the range are accepted: 64 and 8192 pass here, while 63 and 8193 are refused
    // below.
    EXPECT_TRUE(ParseWindowSize("64X8192"));
}

TEST(WindowOption, RefusesAnythingButTwoSidesInRange) {
    for (const char* bad : {"", "1280", "1280x", "x720", "1280x720x2", "1280 x720", "-1280x720", "+1280x720",
                            "63x720", "1280x8193", "99999999999x720", "12a0x720", "1280.5x720"})
        EXPECT_FALSE(ParseWindowSize(bad)) << '"' << bad << '"';
}

}  // namespace
