#include "backends/desktop/ui_renderer.h"

#include <gtest/gtest.h>

namespace engine::desktop {
namespace {

// The pieces of a rounded rect cover it exactly once, and only the four r x r corners are rounded.
TEST(CutRoundedRect, PiecesTileTheRectWithRoundedCornersOnly) {
    struct Case {
        float w, h, r;
        int pieces;
    };
    for (const Case c :
         {Case{200, 100, 0, 1}, Case{200, 100, 20, 7}, Case{100, 100, 50, 4}, Case{200, 100, 50, 5}}) {
        std::array<UiPatch, 7> out;
        const int n = CutRoundedRect(10, 20, c.w, c.h, c.r, out);
        ASSERT_EQ(n, c.pieces) << c.w << "x" << c.h << " r" << c.r;
        float area = 0;
        int corners = 0;
        for (int i = 0; i < n; ++i) {
            const UiPatch& p = out[static_cast<std::size_t>(i)];
            area += p.w * p.h;
            EXPECT_GE(p.x, 10.0f);
            EXPECT_GE(p.y, 20.0f);
            EXPECT_LE(p.x + p.w, 10.0f + c.w + 1e-3f);
            EXPECT_LE(p.y + p.h, 20.0f + c.h + 1e-3f);
            if (p.corner) {
                ++corners;
                EXPECT_FLOAT_EQ(p.w, c.r);
                EXPECT_FLOAT_EQ(p.h, c.r);
            }
        }
        EXPECT_FLOAT_EQ(area, c.w * c.h);  // no gaps, no overlaps (pieces are inside the rect)
        EXPECT_EQ(corners, c.r > 0 ? 4 : 0);
    }
}

}  // namespace
}  // namespace engine::desktop
