// Arabic labels in presentation forms, in visual order for a renderer that draws left to right.
#include "platform/arabic_shaping.h"

#include <gtest/gtest.h>

#include "localization/utf8.h"

namespace {

TEST(ArabicShaping, JoinedFormsRightToLeft) {
    // سلام: seen initial, lam medial, alef final, meem isolated; the reorder puts meem first.
    // Lam followed by alef becomes the one lam-alef ligature (final form FEFC).
    EXPECT_EQ(utf8::HexCodePoints(engine::ShapeArabicLine("سلام")), "FEE1 FEFC FEB3");
    // A word of one letter stays in its isolated form.
    EXPECT_EQ(utf8::HexCodePoints(engine::ShapeArabicLine("ب")), "FE8F");
}

TEST(ArabicShaping, NumbersAndLatinKeepTheirOrderInsideArabic) {
    // "الأفضل 120": the number reads 1, 2, 0 and comes first (to the left) in the visual line.
    const std::string shaped = engine::ShapeArabicLine("الأفضل 120");
    EXPECT_EQ(shaped.substr(0, 4), "120 ");
    EXPECT_EQ(engine::ShapeArabicLine("OK"), "OK");
    EXPECT_EQ(engine::ShapeArabicLine(""), "");
}

TEST(ArabicShaping, BrokenTextComesBackUnchanged) {
    EXPECT_EQ(engine::ShapeArabicLine("\xff\xfe"), "\xff\xfe");
}

}  // namespace
