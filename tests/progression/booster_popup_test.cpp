// The run-start booster over the shipped template: who is offered it and when, the options of the
// worn outfit, the ring on real time, and what a video's outcome starts.
#include "flow/screens/run_screens_fixture.h"
#include "outfits/static_local_outfit_data_manager.h"
#include "pets/static_local_pet_manager.h"
#include "progression/booster_popup_controller.h"
#include "progression/progression_views.h"
#include "progression/ui_booster_popup.h"
#include "ui/ui_icons.h"

namespace {

class BoosterPopupTest : public RunScreensTest {
protected:
    void SetUp() override {
        RunScreensTest::SetUp();
        StaticLocalOutfitDataManager::ResetForTests();
        RegisterProgressionViews();
        manager->views.booster = ResourceAsset{"ui/views/booster_popup.json"};
        // Gives each booster popup its table of events as it is created, so a started power-up
        // leaves its name in the raised list. The cast is null for other views, which pass through
        // untouched. SetUp installs this before a test opens a popup.
        manager->onViewCreated = [this](Trevik::UI::UIView& view) {
            if (auto* popup = dynamic_cast<UI_BoosterPopup*>(&view))
                for (const char* kind : {"magnet", "shield", "flying", "doubleToken"})
                    popup->pickUpTypeToEventTable.emplace_back(kind, &StartEvent(kind));
        };
    }
    void TearDown() override {
        StaticLocalOutfitDataManager::ResetForTests();
        RunScreensTest::TearDown();
    }
    // Makes one event per kind on first use and returns the same one afterwards. The popups hold
    // plain pointers to these events, so they live in a static map behind unique_ptr and stay
    // valid after a popup or a test ends.
    static GameEvent& StartEvent(const std::string& kind) {
        static std::map<std::string, std::unique_ptr<GameEvent>> events;
        auto& e = events[kind];
        if (!e) e = std::make_unique<GameEvent>("start_" + kind);
        return *e;
    }
    // Adds the outfit only when it is not owned yet, then puts it on, so a test can ask for an
    // outfit the player already has.
    static void Wear(int32_t outfitID) {
        if (!StaticLocalOutfitDataManager::CheckIfOwned(outfitID))
            StaticLocalOutfitDataManager::AddOutfit({{0, outfitID, false}}, false);
        StaticLocalOutfitDataManager::SwitchRunnerOutfit(outfitID);
    }
    UI_BoosterPopup* ShowBooster() {
        manager->ShowUIBoosterPopup();
        return OpenedView<UI_BoosterPopup>();
    }
    // Picks the power-up starts out of all raised events, in order and with repeats, and cuts the
    // six characters of the prefix: start_magnet becomes magnet. Comparing the whole list
    // therefore also catches a second start.
    std::vector<std::string> Started() const {
        std::vector<std::string> out;
        for (const auto& r : raised)
            if (r.rfind("start_", 0) == 0) out.push_back(r.substr(6));
        return out;
    }
};

}  // namespace

TEST_F(BoosterPopupTest, OnlyAPlayerWithMoreThanTwoPetsIsOfferedItOneSecondIntoTheRunOnce) {
    // 2 and 3 sit on either side of the limit. Each round clears the raised events and uses a new
    // controller, because a controller offers the popup only once.
    for (const int pets : {0, 2, 3, 7}) {
        raised.clear();
        auto* controller = scene->CreateObject("Booster")->AddComponent<BoosterPopupController>();
        controller->ownedPets = [pets] { return pets; };
        controller->ShowPopup();
        // The checks at 0.9 and 1.1 seconds enclose the one-second delay.
        RunSeconds(0.9);
        EXPECT_EQ(Raised("ShowBoosterPopup"), 0) << pets;
        RunSeconds(0.2);
        EXPECT_EQ(Raised("ShowBoosterPopup"), pets > 2 ? 1 : 0) << pets;
        controller->ShowPopup();  // a second run start in the same scene
        RunSeconds(2);
        EXPECT_EQ(Raised("ShowBoosterPopup"), pets > 2 ? 1 : 0) << pets;
        engine::Destroy(controller->gameObject());
    }
}

TEST_F(BoosterPopupTest, ARunThatIsNoLongerGoingOnIsNotInterrupted) {
    auto* controller = scene->CreateObject("Booster")->AddComponent<BoosterPopupController>();
    controller->ownedPets = [] { return 3; };
    bool running = true;
    // The flag is captured by reference, so the controller sees the later change. It is still true
    // when ShowPopup is called, and so the test passes only if the question is asked again when
    // the delay ends.
    controller->canOpen = [&running] { return running; };
    controller->ShowPopup();
    RunSeconds(0.5);
    running = false;  // the runner crashed half a second in
    RunSeconds(1);
    EXPECT_EQ(Raised("ShowBoosterPopup"), 0);
}

TEST_F(BoosterPopupTest, TheOptionsAreTheWornOutfitsPowerUpsInOrderWithoutTheExcludedOne) {
    const struct {
        int32_t outfit;
        std::vector<std::string> options;
    } cases[] = {
        {1, {"magnet"}},                 // a new player's outfit
        {9, {"magnet"}},                 // tokens are never offered
        {7, {"flying", "doubleToken"}},  // in the outfit's order
        {3, {}},                         // tokens only: the ring runs all the same
    };
    for (const auto& c : cases) {
        Wear(c.outfit);
        auto* popup = ShowBooster();
        ASSERT_NE(popup, nullptr) << c.outfit;
        std::vector<std::string> options;
        for (const auto& o : popup->options) options.push_back(o.type);
        EXPECT_EQ(options, c.options) << c.outfit;
        // Goes through all slots, not just the filled ones, so that a slot left showing without an
        // option is caught. Outfit 7 has two options: slots 0 and 1 are on and the rest off.
        for (int i = 0; i < UI_BoosterPopup::kSlots; ++i)
            EXPECT_EQ(popup->Element("option" + std::to_string(i))->gameObject()->activeSelf(),
                      i < static_cast<int>(c.options.size()))
                << c.outfit << " slot " << i;
        // Outfit 3 has no first option to read. The name check knows only magnet and flying as
        // first options; a new case that starts with another kind needs its name added here.
        if (!c.options.empty()) {
            EXPECT_EQ(TextOf(popup, "option0Name"), c.options[0] == "magnet" ? "Magnet" : "Fly");
        }
        // Each option shows its kind's picture on the badge, not a word.
        for (size_t i = 0; i < popup->options.size(); ++i) {
            const UI_BoosterOption& o = popup->options[i];
            const std::string slot = "option" + std::to_string(i);
            // The double token's icon goes by a name with an s at the end, unlike its type, so it
            // is translated before the lookup.
            EXPECT_EQ(o.icon, Trevik::UI::IconByName(o.type == "doubleToken" ? "doubleTokens" : o.type))
                << o.type;
            EXPECT_NE(popup->Element(slot + "Badge")->transform()->Find("Icon"), nullptr) << o.type;
            EXPECT_EQ(TextOf(popup, slot + "BadgeText"), "") << o.type;
        }
        engine::Destroy(popup->gameObject());
        RunFrames(1);
    }
}

TEST_F(BoosterPopupTest, OpeningPausesTheRunAndLeftAloneItCountsDownOnRealTimeAndHandsOverOnce) {
    engine::Time::setTimeScale(0.3f);  // a slow-motion start does not slow the ring
    auto* popup = ShowBooster();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Raised("pausedEvent"), 1);
    EXPECT_EQ(TextOf(popup, "countdownText"), "5");
    // Half of the five seconds is gone: the 2.5 left are shown as 3 and the ring is half full. On
    // scaled time only 0.75 seconds would have passed.
    RunSeconds(2.5);
    EXPECT_EQ(TextOf(popup, "countdownText"), "3");
    EXPECT_NEAR(popup->Element("countdownRing")->fill, 0.5f, 0.05f);
    // Now 4.7 seconds in, just short of the end; the next step reaches 5.2 and the run is handed
    // back. The further second shows that this happens only once.
    RunSeconds(2.2);
    EXPECT_EQ(Raised("resumeDelayEvent"), 0);
    RunSeconds(0.5);
    EXPECT_EQ(Raised("resumeDelayEvent"), 1);
    RunSeconds(1);
    EXPECT_EQ(Open<UI_BoosterPopup>(), nullptr);
    EXPECT_EQ(Raised("resumeDelayEvent"), 1);
    EXPECT_TRUE(Started().empty());
}

TEST_F(BoosterPopupTest, AVideoWatchedToTheEndStartsExactlyTheChosenPowerUpAndTheRingWaitsForIt) {
    // Outfit 7 offers flying in slot 0 and doubleToken in slot 1, so the tap on booster-1 must
    // start doubleToken and the later tap on booster-0 must not add flying.
    Wear(7);
    auto* popup = ShowBooster();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Element("option1Active")->gameObject()->activeSelf());
    Tap("booster-1");
    RunFrames(2);
    ASSERT_EQ(videos.shown, 1);
    RunSeconds(8);  // the video plays longer than the ring would
    EXPECT_EQ(Raised("resumeDelayEvent"), 0);
    ASSERT_NE(Open<UI_BoosterPopup>(), nullptr);
    Tap("booster-0");  // a second choice while the video plays is no choice
    RunFrames(2);
    EXPECT_EQ(videos.shown, 1);
    // A finish followed by a close is a video watched to the end. A close without the finish
    // counts as skipped, as the next test shows.
    videos.End({engine::AdEvent::AdEventFinish, engine::AdEvent::AdEventClose});
    RunSeconds(0.5);
    EXPECT_EQ(Started(), std::vector<std::string>{"doubleToken"});
    EXPECT_EQ(Raised("resumeDelayEvent"), 1);
    EXPECT_EQ(Open<UI_BoosterPopup>(), nullptr);
}

TEST_F(BoosterPopupTest, ASkippedOrFailedVideoClosesWithoutAPowerUpAndNoVideoMeansNoChoice) {
    for (const auto outcome : {engine::AdEvent::AdEventClose, engine::AdEvent::AdEventShowFail}) {
        // Cleared for each outcome, so that the single resume counted below belongs to this popup
        // and not to the one before.
        raised.clear();
        auto* popup = ShowBooster();
        ASSERT_NE(popup, nullptr);
        Tap("booster-0");
        RunFrames(2);
        videos.End({outcome});
        RunSeconds(0.5);
        EXPECT_TRUE(Started().empty());
        EXPECT_EQ(Raised("resumeDelayEvent"), 1);
        EXPECT_EQ(Open<UI_BoosterPopup>(), nullptr);
    }
    raised.clear();
    videos.ready = false;
    // The videos of the loop above are already in this count, so the check compares with it and
    // not with zero.
    const int shownBefore = videos.shown;
    auto* popup = ShowBooster();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Element("option0Inactive")->gameObject()->activeSelf());
    EXPECT_FALSE(popup->Element("option0Active")->gameObject()->activeSelf());
    Tap("booster-0");
    // Longer than the ring's five seconds: the tap on the inactive option neither shows a video
    // nor stops the countdown, and the run resumes when the ring ends.
    RunSeconds(5.5);
    EXPECT_EQ(videos.shown, shownBefore);
    EXPECT_EQ(Raised("resumeDelayEvent"), 1);
}
