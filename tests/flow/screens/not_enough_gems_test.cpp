// The not-enough-gems answer: gone after a tap or two seconds, and says so when it goes.
#include "flow/screens/ui_not_enough_gems_popup.h"
#include "run_screens_fixture.h"

TEST_F(RunScreensTest, TheNotEnoughGemsAnswerGoesOnATapOrAfterTwoSeconds) {
    for (const bool tap : {true, false}) {
        raised.clear();
        manager->ShowNotEnoughGemsPopup();
        ASSERT_NE(OpenedView<UINotEnoughGemsPopup>(), nullptr);
        if (tap) {
            Tap("nogems-ok");
            RunFrames(3);
        } else {
            RunSeconds(1.5);
            EXPECT_NE(Open<UINotEnoughGemsPopup>(), nullptr);
            RunSeconds(0.6);
        }
        EXPECT_EQ(Open<UINotEnoughGemsPopup>(), nullptr) << tap;
        EXPECT_EQ(Raised("NotEnoughGemsDismissed"), 1) << tap;
    }
}
