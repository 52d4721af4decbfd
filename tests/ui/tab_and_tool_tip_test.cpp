// The tab bar (the current tab, the shared slide direction, the sliding highlight) and the
// tooltip bubble that grows out of a point and shows the tip it was asked for.
#include "ui/tab_menu.h"
#include "ui/tool_tip.h"
#include "ui_fixture.h"

using namespace Trevik::UI;

namespace {

// A bar of three tabs, 360 wide, at x 0, 360 and 720, with the middle one as the starting tab.
// Each tab raises its own event in shown, and the menu writes the slide direction into a variable
// the tests can read.
class TabBarTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* bar = scene->CreateObject("TabBar");
        bar->AddComponent<engine::UiElement>()->rect = {0, 1700, 1080, 220};
        // Stays in scope until SetUp ends, so it spans both the creation of the components and the
        // setting of their fields, down to the button list and the starting tab.
        engine::LifecycleBatch batch;
        menu = bar->AddComponent<TabMenuManager>();
        menu->transitionDirection = &direction;
        menu->currentButtonHighlight = Child(bar, "Highlight", 0);
        for (int i = 0; i < 3; ++i) {
            auto* e = Child(bar, "Tab" + std::to_string(i), 360.0f * i);
            auto* button = e->gameObject()->AddComponent<TabMenuButton>();
            button->showTabUIEvent = &shown[i];
            button->tabName = Child(e->gameObject(), "Caption", 0)->gameObject();
            button->activeIcon = Child(e->gameObject(), "On", 0)->gameObject();
            button->inactiveIcon = Child(e->gameObject(), "Off", 0)->gameObject();
            tabs.push_back(button);
        }
        menu->allButtons = tabs;
        menu->startingButton = tabs[1];
    }
    // Makes a child the size of one tab; only its x differs from call to call.
    engine::UiElement* Child(engine::GameObject* parent, const std::string& name, float x) {
        auto* obj = parent->CreateChild(name);
        auto* e = obj->AddComponent<engine::UiElement>();
        e->rect = {x, 0, 360, 220};
        return e;
    }
    TabMenuManager* menu = nullptr;
    std::vector<TabMenuButton*> tabs;
    GameEvent shown[3];
    BoolVariable direction{false};
};

}  // namespace

TEST_F(TabBarTest, TheStartingTabIsCurrentAndOnlyItsCaptionShows) {
    // The menu gets one frame to make its starting button the current tab.
    RunFrames(1);
    EXPECT_EQ(menu->currentTab, tabs[1]);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs[i]->isCurrent(), i == 1);
        EXPECT_EQ(tabs[i]->tabName->activeSelf(), i == 1);
        EXPECT_EQ(tabs[i]->activeIcon->activeSelf(), i == 1);
        EXPECT_EQ(tabs[i]->inactiveIcon->activeSelf(), i != 1);
    }
}

TEST_F(TabBarTest, SelectingATabSetsTheDirectionRaisesItsEventAndSlidesTheHighlight) {
    RunFrames(1);
    int raised[3] = {0, 0, 0};
    std::vector<std::unique_ptr<GameEventListener>> keep;
    for (int i = 0; i < 3; ++i) {
        auto* obj = scene->CreateObject("L");
        // The counters are captured by reference and the index by value, since i changes while the
        // listeners live on.
        obj->AddComponent<GameEventListener>(&shown[i], [&raised, i] { ++raised[i]; });
    }
    struct Case {
        int pressed;
        bool leftward;  // the current tab lies right of (or level with) the pressed one
    };
    // The order matters, as each case starts from the tab the last one left. From tab 1 at x 360,
    // pressing tab 0 goes leftward; from 0 to 720 is rightward; from 720 back to 360 is leftward
    // again. Each tab is pressed once, so its event count must be exactly 1.
    for (const Case& c : {Case{0, true}, Case{2, false}, Case{1, true}}) {
        tabs[c.pressed]->SelectTab();
        EXPECT_EQ(direction.RuntimeValue(), c.leftward) << c.pressed;
        EXPECT_EQ(menu->currentTab, tabs[c.pressed]);
        EXPECT_EQ(raised[c.pressed], 1);
        // The slide is caught halfway: after 0.1 s the highlight is still more than a pixel from
        // its goal, and by 0.25 s it is exactly there.
        RunSeconds(0.1);
        EXPECT_GT(std::abs(menu->currentButtonHighlight->rect.x - 360.0f * c.pressed), 1.0f)
            << "still sliding";
        RunSeconds(0.15);
        EXPECT_FLOAT_EQ(menu->currentButtonHighlight->rect.x, 360.0f * c.pressed);
    }
    // The current tab again: nothing.
    tabs[1]->SelectTab();
    // The count stays at 1 from the loop above, so selecting the current tab raised no second
    // event.
    EXPECT_EQ(raised[1], 1);
}

TEST_F(TabBarTest, ThePetMeterTipIsAskedForAtTheBarsPoint) {
    GameEvent showToolTip;
    int asked = 0;
    scene->CreateObject("L")->AddComponent<GameEventListener>(&showToolTip, [&asked] { ++asked; });
    menu->showToolTip = &showToolTip;
    menu->toolTipPosition = {1, 2, 3};
    // Any address that is not null will do here. It plays a pick-up tip left from an earlier
    // request, which asking for the pet meter tip must clear.
    StaticToolTipManager::pickUpTypeTip = reinterpret_cast<const PickUpType*>(&asked);
    menu->ShowPetMeterToolTip();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(StaticToolTipManager::petTokenMeterTip);
    EXPECT_EQ(StaticToolTipManager::pickUpTypeTip, nullptr);
    EXPECT_EQ(StaticToolTipManager::toolTipPosition, engine::Vec3(1, 2, 3));
}

TEST_F(UiTest, TheToolTipGrowsShowsTheTipAskedForAndShrinksBeforeClosing) {
    Write("ui/views/tip.json",
          R"({"view": "UIToolTipPopup", "root": {"name": "Tip", "rect": [0, 0, 1080, 1920],
      "children": [{"name": "popupGroup", "rect": [240, 600, 600, 300], "color": [1, 1, 1, 1], "children": [
        {"name": "petMeterToolTip", "rect": [0, 0, 600, 300], "text": "pets"},
        {"name": "gemTip", "rect": [0, 0, 600, 300], "text": "gems"}]}]}})");
    // A pick-up kind is set in both passes, so the first one also shows that the pet meter tip
    // wins when both are asked for.
    for (const bool petMeter : {true, false}) {
        auto* manager = MakeManager();
        // Only the address of this number is used, as a distinct key for the tip map.
        int gemKind = 0;
        const auto* kind = reinterpret_cast<const PickUpType*>(&gemKind);
        // The options are static and outlast a popup, so they are cleared before this pass sets
        // its own.
        StaticToolTipManager::ResetOptions();
        StaticToolTipManager::petTokenMeterTip = petMeter;
        StaticToolTipManager::pickUpTypeTip = kind;
        // The view file cannot name a kind that is only an address, so the map entry is added from
        // this callback. It has to be set before ShowUIView creates the view.
        manager->onViewCreated = [kind](UIView& view) {
            static_cast<UIToolTipPopup&>(view).allPickUpToolTips[kind] = view.Element("gemTip")->gameObject();
        };
        ResourceAsset tip("ui/views/tip.json");
        ASSERT_TRUE(manager->ShowUIView(tip));
        RunFrames(1);
        auto* popup = static_cast<UIToolTipPopup*>(manager->OpenPopups().at(0));
        EXPECT_LT(popup->popupGroup->scale.x, 0.5f) << "growing from 0";
        EXPECT_EQ(popup->petMeterToolTip->activeSelf(), petMeter);
        EXPECT_EQ(popup->Element("gemTip")->gameObject()->activeSelf(), !petMeter);
        RunSeconds(0.35);
        EXPECT_FLOAT_EQ(popup->popupGroup->scale.x, 1.0f);
        // Having grown out of its point, the bubble must end at the x its view file gives it.
        EXPECT_FLOAT_EQ(popup->popupGroup->rect.x, 240.0f);
        // The back key closes it: it shrinks back first, then goes.
        StaticAndroidBackManager::BackButtonPressed();
        // Closing is checked at two moments: after 0.2 s the popup is smaller but still open, so
        // its pointer can still be read, and after 0.4 s it is gone.
        RunSeconds(0.2);
        EXPECT_EQ(manager->OpenPopups().size(), 1u);
        EXPECT_LT(popup->popupGroup->scale.x, 1.0f);
        RunSeconds(0.2);
        EXPECT_TRUE(manager->OpenPopups().empty());
        // Each pass makes its own manager, so the old one is destroyed and a frame run before the
        // next begins.
        engine::Destroy(manager->gameObject());
        RunFrames(1);
    }
}
