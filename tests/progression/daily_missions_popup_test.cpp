// The daily-missions popup and the title's button over the shipped template, in a headless
// engine: what the popup shows, the claim and the video buttons pressed through the touch path,
// and the button's label and badge.
#include <gtest/gtest.h>

#include "flow/screens/run_screens_fixture.h"
#include "progression/mission_fixture.h"
#include "progression/progression_views.h"
#include "progression/title_mission_button.h"
#include "progression/ui_daily_missions_popup.h"
#include "ui/ui_manager.h"
#include "ui/view_types.h"

namespace {

// Presses are queued by control id and reach the controls as touch events, so a tap has no effect
// until a frame runs.
class DailyMissionsPopupTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        Trevik::UI::ReloadEnglishTexts();
        Trevik::UI::ViewTypes::RegisterFrameworkViews();
        RegisterProgressionViews();
        engine::SetRewardedVideos(&videos);
        engine::Engine::ResetWorld();
        backend = engine::CreateHeadlessBackend();
        backend->Open({});
        eng = std::make_unique<engine::Engine>(*backend);
        // A new world starts the wall clock from the machine's; the tests' day goes on from 10:00.
        SetClock("2025-03-05T10:00:00");
        // The control is looked up when the frame asks for input, and down and up go out together
        // at its centre as one press. An id that finds no control sends nothing; the list is
        // cleared either way, so a tap is not retried.
        eng->AddEventSource([this](int64_t, std::vector<engine::InputEvent>& events) {
            for (const std::string& id : taps_)
                if (auto* control = engine::UiSystem::FindControl(id)) {
                    events.push_back({engine::InputEvent::Kind::TouchDown, control->screenRect().center()});
                    events.push_back({engine::InputEvent::Kind::TouchUp, control->screenRect().center()});
                }
            taps_.clear();
        });
        engine::SceneManager::Register("MissionsPopupTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("MissionsPopupTest");
        scene = engine::SceneManager::GetActiveScene();
        auto* root = scene->CreateObject("Interface");
        manager = root->AddComponent<Trevik::UI::UIManager>();
        manager->screenLayer = root->CreateChild("ScreenLayer")->transform();
        manager->overlayLayer = root->CreateChild("OverlayLayer")->transform();
    }
    // The world goes while the engine still exists, then the engine itself. The videos are
    // detached because `videos` is a member of this fixture and the pointer to it must not outlive
    // the test.
    void TearDown() override {
        engine::Engine::ResetWorld();
        eng.reset();
        engine::SetRewardedVideos(nullptr);
        MissionTest::TearDown();
    }

    // Steps up to 60 frames until the popup reports itself open. The check comes before each
    // frame, so a popup that is open at once costs none; null means it did not open in time.
    UI_DailyMissionsPopup* OpenPopup() {
        manager->ShowUIView(popupAsset);
        for (int i = 0; i < 60; ++i) {
            for (auto* view : manager->LiveViews())
                if (auto* p = dynamic_cast<UI_DailyMissionsPopup*>(view); p && p->IsOpen()) return p;
            eng->Frame();
        }
        return nullptr;
    }
    // Finds the popup whether it is open or not, so null means the manager no longer has it among
    // its live views.
    UI_DailyMissionsPopup* Live() const {
        for (auto* view : manager->LiveViews())
            if (auto* p = dynamic_cast<UI_DailyMissionsPopup*>(view)) return p;
        return nullptr;
    }
    void Tap(const std::string& id) {
        taps_.push_back(id);
        RunFrames(2);
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame();
    }
    // A missing view or label comes back as a readable text, so the comparison fails with the
    // label's name instead of crashing.
    static std::string TextOf(Trevik::UI::UIView* view, const std::string& label) {
        auto* l = view ? view->Label(label) : nullptr;
        return l ? l->text() : "(no label " + label + ")";
    }
    // An absent element counts as inactive, and only the object's own flag is read, not its
    // parents'.
    static bool Active(Trevik::UI::UIView* view, const std::string& element) {
        auto* e = view->Element(element);
        return e && e->gameObject()->activeSelf();
    }

    ResourceAsset popupAsset{"ui/views/daily_missions_popup.json"};
    SteeredVideos videos;
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> eng;
    engine::Scene* scene = nullptr;
    Trevik::UI::UIManager* manager = nullptr;

private:
    std::vector<std::string> taps_;
};

}  // namespace

TEST_F(DailyMissionsPopupTest, ThePopupShowsTheMissionItsProgressTheRewardAndTheTimeLeft) {
    Jump(2);
    SetClock("2025-03-05T12:30:00");
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup, "description"), "Jump over 5 obstacles");
    EXPECT_EQ(TextOf(popup, "progress"), "2/5");
    // 2 of 5 jumps fill 0.4 of the track's width, give or take half a unit.
    EXPECT_NEAR(popup->Element("progressBar")->rect.w, 0.4f * popup->Element("BarTrack")->rect.w, 0.5f);
    EXPECT_NE(TextOf(popup, "rewardText").find("10"), std::string::npos) << TextOf(popup, "rewardText");
    EXPECT_EQ(popup->Label("rewardText")->icon(), 0) << "the gem before the amount";
    // Mission 10 was handed out at 10:00 with its reset 24 hours ahead, so at 12:30 there are 21
    // and a half hours left.
    EXPECT_EQ(TextOf(popup, "timerText"), "21h 30m");
    EXPECT_FALSE(Active(popup, "claimButton"));
    EXPECT_TRUE(Active(popup, "watchAdButtonGroup"));
    EXPECT_TRUE(Active(popup, "currentMissionGroup"));
    EXPECT_FALSE(Active(popup, "newMissionGroup"));
}

TEST_F(DailyMissionsPopupTest, AReachedTargetIsClaimedOnceByTwoQuickTapsAndThePopupClosesASecondLater) {
    Jump(7);
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup, "progress"), "5/5");
    EXPECT_TRUE(Active(popup, "claimButton"));
    EXPECT_FALSE(Active(popup, "watchAdButtonGroup"));
    const int32_t gems = Gems();
    Tap("mission-claim");
    // The second tap comes before the delayed close, while the popup is still up; the gems must
    // rise by 10, not 20.
    Tap("mission-claim");
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_TRUE(Active(popup, "newMissionGroup"));
    EXPECT_FALSE(Active(popup, "claimButton"));
    RunFrames(90);
    EXPECT_EQ(Live(), nullptr);
    // Opened again the same day (a few frames on): the mission is done and the next one's time shows.
    popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Active(popup, "newMissionGroup"));
    // The frames run so far put the clock just past 10:00, so slightly less than 24 hours remain
    // and the display drops the unfinished minute.
    EXPECT_EQ(TextOf(popup, "newMissionTimerText"), "23h 59m");
    Tap("mission-claim");
    EXPECT_EQ(Gems(), gems + 10);
}

TEST_F(DailyMissionsPopupTest, AWatchedVideoSwapsAnUnfinishedMissionInThePopup) {
    Jump(2);
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    Tap("mission-skip");
    ASSERT_EQ(videos.shown, 1);
    videos.End({engine::AdEvent::AdEventFinish, engine::AdEvent::AdEventClose});
    RunFrames(1);
    // Mission 10 is the one being skipped, which leaves 11 of the two rows. It comes at rank 0,
    // hence the target of 1 in the texts below.
    EXPECT_EQ(Daily().currentMissionID, 11);
    EXPECT_EQ(TextOf(popup, "description"), "Catch 1 shields");
    EXPECT_EQ(TextOf(popup, "progress"), "0/1");
    EXPECT_EQ(TextOf(popup, "timerText"), "23h 59m") << "the new mission keeps the day's reset time";
    Tap("mission-close");
    RunFrames(30);
    EXPECT_EQ(Live(), nullptr);
}

TEST_F(DailyMissionsPopupTest, TheTitleButtonSaysNewUntilOpenedThenTheTimeOrClaimWithItsBadge) {
    auto* holder = scene->CreateObject("Button");
    auto* label = scene->CreateObject("Label");
    label->AddComponent<engine::UiElement>();
    auto* badge = scene->CreateObject("Badge")->AddComponent<engine::UiElement>();
    auto* button = holder->AddComponent<TitleMissionButton>();
    button->label = label->AddComponent<Trevik::UI::UILabel>();
    button->badge = badge;
    button->openPopup = [this] { manager->ShowUIView(popupAsset); };
    // Refresh is not called here: the button has to fill in its label and badge by itself once
    // frames run.
    RunFrames(2);
    EXPECT_EQ(button->label->text(), "New!");
    EXPECT_TRUE(badge->gameObject()->activeSelf());
    // No frame runs between the press and the checks, so the press itself must mark the mission
    // viewed and redraw the button.
    button->Pressed();
    EXPECT_TRUE(Daily().newCurrentMissionViewed);
    EXPECT_EQ(button->label->text(), "23h 59m");
    EXPECT_FALSE(badge->gameObject()->activeSelf());
    RunFrames(5);
    EXPECT_NE(Live(), nullptr);
    Jump(5);
    // Jump only changes the counter, so the button is told to look again. A reached target takes
    // precedence over the time left, although the mission was already viewed.
    button->Refresh();
    EXPECT_EQ(button->label->text(), "Get it!");
    EXPECT_TRUE(badge->gameObject()->activeSelf());
}
