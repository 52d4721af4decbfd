// The built-in icons: content names each one, and every icon draws inside its square.
#include "ui/ui_icons.h"

#include <set>

#include "ui_fixture.h"

using namespace Trevik::UI;

TEST_F(UiTest, EveryIconHasItsOwnNameAndDrawsInsideItsSquare) {
    std::set<std::string> names;
    ASSERT_NE(scene, nullptr);
    for (const char* name : {"gem", "token", "pause", "play", "home", "video", "star", "close", "magnet",
                             "shield", "flying", "doubleTokens", "gift"}) {
        const int index = IconByName(name);
        ASSERT_GE(index, 0) << name;
        // The set holds the indexes as text, so an insert that is turned down means two names lead
        // to the same icon.
        EXPECT_TRUE(names.insert(std::to_string(index)).second) << name << " shares icon " << index;
        // In a box of 200 by 100 the shorter side decides, giving a square of 100.
        engine::GameObject* icon = BuildIcon(*scene, nullptr, index, {0, 0, 200, 100}, 3);
        ASSERT_NE(icon, nullptr) << name;
        auto* box = icon->GetComponent<engine::UiElement>();
        EXPECT_EQ(box->rect.w, 100) << name << ": keeps its square";
        ASSERT_GT(icon->transform()->childCount(), 0) << name;
        for (engine::Transform* part : icon->transform()->children()) {
            const engine::UiRect r = part->gameObject()->GetComponent<engine::UiElement>()->rect;
            // The parts are measured from the icon's own corner, and the extra 0.01 allows for
            // float rounding.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 100.01f && r.y + r.h <= 100.01f) << name;
        }
    }
    // Ties the list above to the icon count: an icon added without a name in the list makes this
    // fail.
    EXPECT_EQ(static_cast<int>(names.size()), kIconCount);
    for (const char* unknown : {"", "Magnet", "doubleToken", "sword"})
        EXPECT_EQ(IconByName(unknown), -1) << unknown;
    // The count itself is the first index past the end, and building it gives null instead of an
    // object.
    EXPECT_EQ(BuildIcon(*scene, nullptr, kIconCount, {0, 0, 10, 10}, 0), nullptr);
}
