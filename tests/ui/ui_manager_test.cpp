// Opening and closing views through a manager: screens one at a time, popups stacked, the modal
// blocker, the back key, and the templates the manager refuses.
#include "ui/ui_manager.h"

#include <algorithm>

#include "platform/input.h"
#include "ui/ui_label.h"
#include "ui_fixture.h"

using namespace Trevik::UI;

namespace {

// Offers three screens and a popup. The screens share one view type and differ only in the name of
// their root object, so the tests tell them apart by that name.
class UiManagerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Write("ui/views/a.json",
              R"({"view": "UIScreen", "root": {"name": "A", "rect": [0, 0, 1080, 1920]}})");
        Write("ui/views/b.json",
              R"({"view": "UIScreen", "root": {"name": "B", "rect": [0, 0, 1080, 1920]}})");
        Write("ui/views/c.json",
              R"({"view": "UIScreen", "root": {"name": "C", "rect": [0, 0, 1080, 1920]}})");
        // The root covers the whole canvas while the panel fills only its middle, which leaves
        // room to tap beside the panel. The button's control id "close" matches the template's
        // closeButton, and that match is what makes it close the view.
        Write("ui/views/popup.json", R"({"view": "UIPopup", "closeButton": "close",
          "root": {"name": "Popup", "rect": [0, 0, 1080, 1920], "children": [
            {"name": "Panel", "rect": [240, 700, 600, 500], "color": [1, 1, 1, 1], "children": [
              {"name": "Close", "rect": [450, 20, 130, 130], "control": "close", "icon": 7}]}]}})");
        manager = MakeManager();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (UIView* v : manager->LiveViews()) out.push_back(v->gameObject()->name());
        return out;
    }
    // Puts the press and the release into one input step and handles them at once, so a caller can
    // check what the tap itself did before a frame has run.
    void Tap(engine::Vec2 at) {
        engine::Input::BeginFrame(
            {{engine::InputEvent::Kind::TouchDown, at}, {engine::InputEvent::Kind::TouchUp, at}});
        engine::UiSystem::ProcessTouches();
    }
    UIManager* manager = nullptr;
    ResourceAsset a{"ui/views/a.json"}, b{"ui/views/b.json"}, c{"ui/views/c.json"},
        popup{"ui/views/popup.json"};
};

}  // namespace

// The view is built and holds the back key as soon as it is requested, but it stays pending until
// its opening ends in the next frame. Only then does it move from pendingView to activeView, and
// pendingView is cleared.
TEST_F(UiManagerTest, AScreenOpensAfterOneFrameAndHoldsTheBackKey) {
    ASSERT_TRUE(manager->ShowUIView(a));
    ASSERT_EQ(manager->LiveViews().size(), 1u);
    UIView* view = manager->LiveViews()[0];
    EXPECT_FALSE(view->IsOpen());
    EXPECT_TRUE(view->IsTransitioning());
    EXPECT_EQ(StaticAndroidBackManager::Count(), 1u);
    RunFrames(1);
    EXPECT_TRUE(view->IsOpen());
    EXPECT_EQ(manager->activeView.get(), view);
    EXPECT_FALSE(manager->pendingView);
    // The active screen's own template again: refused.
    EXPECT_FALSE(manager->ShowUIView(a));
}

TEST_F(UiManagerTest, ASecondScreenRequestInTheSameFrameIsRefusedAndTheFirstOpensAfterTheOldCloses) {
    manager->ShowUIView(a);
    RunFrames(2);
    ASSERT_TRUE(manager->ShowUIView(b));
    EXPECT_FALSE(manager->ShowUIView(c));
    // The message names view types, not objects, so B and C both read UIScreen. The text has to
    // match the logged spelling exactly.
    EXPECT_TRUE(Logged("Attemped opening screen too quick, pendingView UIScreen and requested one UIScreen"));
    // A closes (one frame), then B is built and opens (one more).
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
    RunFrames(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"B"}));
    RunFrames(1);
    ASSERT_TRUE(manager->activeView);
    EXPECT_EQ(manager->activeView->gameObject()->name(), "B");
    EXPECT_EQ(scene->Find("A"), nullptr) << "the closed screen is destroyed";
}

// Unlike the active screen, a popup's template may be shown again while it is open. A request made
// during another popup's opening is queued and not built yet: after one frame the first is open
// and the second exists, after two both are open.
TEST_F(UiManagerTest, PopupsStackOverTheScreenAndOpenOneAfterAnother) {
    manager->ShowUIView(a);
    RunFrames(2);
    manager->ShowUIView(popup);
    manager->ShowUIView(popup);
    // The second waits for the first to finish opening.
    EXPECT_EQ(manager->OpenPopups().size(), 1u);
    RunFrames(1);
    EXPECT_EQ(manager->OpenPopups().size(), 2u);
    RunFrames(1);
    auto popups = manager->OpenPopups();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_TRUE(popups[0]->IsOpen() && popups[1]->IsOpen());
    const int lower = popups[0]->GetComponent<engine::UiElement>()->sortOrder;
    const int upper = popups[1]->GetComponent<engine::UiElement>()->sortOrder;
    EXPECT_GT(lower, manager->activeView->GetComponent<engine::UiElement>()->sortOrder);
    EXPECT_GT(upper, lower);
    // Each popup's blocker lies under its own panel, over everything below.
    auto* blocker = static_cast<UIPopup*>(popups[1])->modalBlocker;
    ASSERT_NE(blocker, nullptr);
    EXPECT_GT(blocker->sortOrder, lower);
    // From bottom to top the order is the screen, the lower popup, the upper popup's blocker, then
    // the upper popup, so the blocker cuts off the lower popup as well.
    EXPECT_LT(blocker->sortOrder, upper);
}

TEST_F(UiManagerTest, TheBackKeyGoesToTheTopViewOnly) {
    // Counts through a pointer to the test's own variable, so the number can still be read
    // whatever becomes of the view. The factory below must set the pointer before the first back
    // press, since it starts as null.
    struct Counting : UIScreen {
        int* backs = nullptr;
        void OnBackButton() override { ++*backs; }
    };
    int screenBacks = 0;
    // The factory holds a reference to a local of this test, so the type must not be opened once
    // the test is over. The fixture drops all registered types at teardown.
    ViewTypes::Register(
        {"CountingScreen", ViewKind::Screen, [&screenBacks](engine::GameObject& root) -> UIView* {
             auto* s = root.AddComponent<Counting>();
             s->backs = &screenBacks;
             return s;
         }});
    Write("ui/views/counting.json",
          R"({"view": "CountingScreen", "root": {"name": "S", "rect": [0, 0, 10, 10]}})");
    ResourceAsset counting("ui/views/counting.json");
    manager->ShowUIView(counting);
    manager->ShowUIView(popup);
    RunFrames(2);
    StaticAndroidBackManager::BackButtonPressed();
    EXPECT_EQ(screenBacks, 0) << "the popup, registered last, takes it";
    // Plain popups do nothing on back; closing one hands the key back to the screen.
    manager->OpenPopups()[0]->StartCloseView();
    RunFrames(2);
    StaticAndroidBackManager::BackButtonPressed();
    EXPECT_EQ(screenBacks, 1);
}

TEST_F(UiManagerTest, ABlockerTapClosesAPopupAsItsCloseButtonDoes) {
    // The panel spans 240 to 840 across and 700 to 1200 down, so (100, 100) falls on the blocker.
    // The close button starts at (450, 20) inside the panel and is 130 wide, so its middle is at
    // 240 + 450 + 65 = 755 and 700 + 20 + 65 = 785. The second pass also shows that the same
    // manager opens the popup again after a close.
    for (const bool byBlocker : {true, false}) {
        manager->ShowUIView(popup);
        RunFrames(1);
        ASSERT_EQ(manager->OpenPopups().size(), 1u);
        auto* view = static_cast<UIPopup*>(manager->OpenPopups()[0]);
        int closed = 0;
        view->ClosingViewDone.push_back([&closed](UIView&) { ++closed; });
        // Outside the panel, or on the close button inside it.
        Tap(byBlocker ? engine::Vec2(100, 100) : engine::Vec2(240 + 515, 700 + 85));
        EXPECT_TRUE(view->IsTransitioning()) << byBlocker;
        // The view gives up the back key as soon as closing starts, not when it ends.
        EXPECT_EQ(StaticAndroidBackManager::Count(), 0u);
        // Closing takes two steps: the callbacks have run after this frame, and after the next one
        // the popup is off the list and its object is gone.
        RunFrames(1);
        EXPECT_EQ(closed, 1) << byBlocker;
        RunFrames(1);
        EXPECT_TRUE(manager->OpenPopups().empty());
        EXPECT_EQ(scene->Find("Popup"), nullptr);
    }
}

// The second request comes while the first is still under way and is ignored. Three frames are
// more than one closing needs, so a second round of callbacks would have time to show.
TEST_F(UiManagerTest, AViewClosedTwiceClosesOnce) {
    manager->ShowUIView(popup);
    RunFrames(1);
    UIView* view = manager->OpenPopups()[0];
    int closed = 0;
    view->ClosingViewDone.push_back([&closed](UIView&) { ++closed; });
    view->StartCloseView();
    view->StartCloseView();
    RunFrames(3);
    EXPECT_EQ(closed, 1);
}

TEST_F(UiManagerTest, ACallbackSubscribingOthersWhileCalledLeavesTheRunningOnesWhole) {
    manager->ShowUIView(popup);
    RunFrames(1);
    UIView* view = manager->OpenPopups()[0];
    int first = 0, later = 0;
    // Growing the live list moves its callbacks while one of them runs: the run must go on over
    // the list as it was, the new ones wait for the next call.
    view->ClosingViewDone.push_back([&](UIView& v) {
        for (int i = 0; i < 32; ++i) v.ClosingViewDone.push_back([&later](UIView&) { ++later; });
        ++first;
    });
    // Subscribed before the close, so it must still run after the first callback has made the list
    // grow. Its step of 10 keeps the two apart in the sum.
    view->ClosingViewDone.push_back([&first](UIView&) { first += 10; });
    view->StartCloseView();
    RunFrames(3);
    // The first callback adds 1 and the second 10, each once. The 32 added during the run would
    // wait for another call, and a view that closes once makes none.
    EXPECT_EQ(first, 11);
    EXPECT_EQ(later, 0);
}

TEST_F(UiManagerTest, AViewDestroyedUnclosedLeavesNoBackHandlerBehind) {
    struct Counting : UIScreen {
        int* backs = nullptr;
        void OnBackButton() override { ++*backs; }
    };
    int backs = 0;
    ViewTypes::Register({"CountingScreen", ViewKind::Screen, [&backs](engine::GameObject& root) -> UIView* {
                             auto* s = root.AddComponent<Counting>();
                             s->backs = &backs;
                             return s;
                         }});
    Write("ui/views/counting.json",
          R"({"view": "CountingScreen", "root": {"name": "S", "rect": [0, 0, 10, 10]}})");
    ResourceAsset counting("ui/views/counting.json");
    manager->ShowUIView(counting);
    RunFrames(2);
    // Makes sure there was a handler to lose, or the count of 0 further down would prove nothing.
    ASSERT_EQ(StaticAndroidBackManager::Count(), 1u);
    // The scene goes away under the open view.
    engine::Destroy(manager->activeView->gameObject());
    RunFrames(1);
    EXPECT_EQ(StaticAndroidBackManager::Count(), 0u);
    StaticAndroidBackManager::BackButtonPressed();
    // A handler left behind would be called here on a view that no longer exists.
    EXPECT_EQ(backs, 0);
}

// Each template fails at a different step: the file is not there, the view type is neither a
// screen nor a popup, or a control id is not one the type knows. In every case ShowUIView returns
// false and logs why.
TEST_F(UiManagerTest, TemplatesTheManagerCannotOpenAreRefusedWithTheirReason) {
    Write("ui/views/other.json", R"({"view": "UIView", "root": {"name": "O", "rect": [0, 0, 10, 10]}})");
    Write("ui/views/bad.json", R"({"view": "UIPopup", "root": {"name": "X", "rect": [0, 0, 10, 10],
      "children": [{"name": "Y", "rect": [0, 0, 5, 5], "control": "nope"}]}})");
    struct Case {
        const char* path;
        const char* logged;
    };
    for (const Case& c : {Case{"ui/views/missing.json", "Cannot find matched UIView"},
                          Case{"ui/views/other.json", "Not supported UIView format"},
                          Case{"ui/views/bad.json", "unknown control id 'nope' for UIPopup"}}) {
        // Cleared for each case, so a line logged by an earlier one cannot satisfy the check.
        log.clear();
        ResourceAsset ref(c.path);
        EXPECT_FALSE(manager->ShowUIView(ref)) << c.path;
        EXPECT_TRUE(Logged(c.logged)) << c.path;
    }
    // A refused template leaves no half-built view on the list.
    EXPECT_TRUE(manager->LiveViews().empty());
}

TEST_F(UiManagerTest, APopupWithoutItsBlockerTemplateStillOpens) {
    // Has to be replaced before the popup is shown, because the blocker is looked for while the
    // popup opens.
    manager->modelBlockerPath = ResourceAsset("ui/none.json");
    manager->ShowUIView(popup);
    RunFrames(1);
    EXPECT_TRUE(Logged("Cannot find modal blocker"));
    ASSERT_EQ(manager->OpenPopups().size(), 1u);
    EXPECT_TRUE(manager->OpenPopups()[0]->IsOpen());
}
