// The in-run screen, the pause screen and the resume count-down over the shipped templates.
#include "flow/screens/ui_game_paused_screen.h"
#include "flow/screens/ui_gameplay_screen.h"
#include "flow/screens/ui_resume_screen.h"
#include "run_screens_fixture.h"

TEST_F(RunScreensTest, TheInRunScreenShowsTheScoreAndItsControlAndTheBackKeyPause) {
    manager->Setup();
    auto* screen = OpenedView<UIGameplayScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf(screen, "_scoreText"), "0");
    // The text follows the run record by itself; one frame is enough, with no call to the screen.
    Run().Score = 12345;
    RunFrames(1);
    EXPECT_EQ(TextOf(screen, "_scoreText"), "12,345");
    // The pause control is big enough for a small finger: an eighth of the screen's short side.
    RunSeconds(0.4);  // once it has popped in
    ASSERT_TRUE(Shown("pause"));
    EXPECT_GE(engine::UiSystem::FindControl("pause")->screenRect().w, engine::kUiWidth / 8);
    Tap("pause");
    RunFrames(1);
    // The control and the back key each raise the pause event once, which makes the two expected
    // below.
    StaticAndroidBackManager::BackButtonPressed();
    EXPECT_EQ(Raised("PauseGameEvent"), 2);
    EXPECT_NE(screen->powerUpArea(), nullptr);
}

TEST_F(RunScreensTest, ThePauseScreenShowsTheRunsNumbersAgainstTheBest) {
    struct Case {
        int32_t best;
        const char* bestText;
        const char* key;
    };
    // The run always has 12,345 points. It falls short of 20,000, ties with 12,345 and beats an
    // empty record of 0; a tie already reads as a new best.
    for (const Case& c : {Case{20000, "Best 20,000", "UIGameOverScreen/BestScore"},
                          Case{12345, "New best!", "UIGameOverScreen/NewBestScore"},
                          Case{0, "New best!", "UIGameOverScreen/NewBestScore"}}) {
        Run().Score = 12345;
        Run().gemsCollected = 1234;
        Run().PetTrailTokensCollected = 1234;
        SetBest(c.best);
        manager->UIUIPausePopup_Popup();
        auto* pause = OpenedView<UIGamePausedScreen>();
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(TextOf(pause, "scoreText"), "12,345");
        EXPECT_EQ(TextOf(pause, "gemsText"), "+1,234");
        // Gems get a thousands separator and pet tokens do not, so the same 1234 reads differently
        // on the two labels.
        EXPECT_EQ(TextOf(pause, "petTokenText"), "+1234");
        EXPECT_EQ(TextOf(pause, "bestScoreText"), c.bestText) << c.best;
        EXPECT_EQ(pause->bestScoreText->key(), c.key);
        EXPECT_EQ(sound.volume, 0) << "muted while paused";
        Tap("resume");
        // The sound returns and the view goes only after the closing animation, so both are
        // checked after 18 frames.
        RunSeconds(0.3);  // the panel shrinks away
        EXPECT_EQ(sound.volume, 1);
        EXPECT_EQ(Open<UIGamePausedScreen>(), nullptr);
    }
    // The list of raised events is not cleared between the cases: three pauses, each resumed once,
    // add up to 3.
    EXPECT_EQ(Raised("ResumeGameEvent"), 3);
}

TEST_F(RunScreensTest, PauseResumesOnceByItsControlTheBackKeyOrATapBesideIt) {
    enum class Way { Control, Back, Beside };
    for (Way way : {Way::Control, Way::Back, Way::Beside}) {
        // Cleared for each way, so the count of 1 below belongs to this way alone.
        raised.clear();
        manager->UIUIPausePopup_Popup();
        auto* pause = OpenedView<UIGamePausedScreen>();
        ASSERT_NE(pause, nullptr);
        if (way == Way::Control) Tap("resume");
        if (way == Way::Back) StaticAndroidBackManager::BackButtonPressed();
        if (way == Way::Beside) TapAt({30, 30});
        RunFrames(1);
        // One frame after the answer the panel is still shrinking, so the view can take this call;
        // it must not raise the event again.
        pause->ResumeGame();  // a second answer is ignored
        RunSeconds(0.3);
        EXPECT_EQ(Raised("ResumeGameEvent"), 1);
        EXPECT_EQ(Open<UIGamePausedScreen>(), nullptr);
    }
    // None of the three ways of resuming may lead to the title.
    EXPECT_EQ(leftToTitle, 0);
}

TEST_F(RunScreensTest, HomeFromThePauseLeavesForTheTitleOnce) {
    manager->UIUIPausePopup_Popup();
    auto* pause = OpenedView<UIGamePausedScreen>();
    ASSERT_NE(pause, nullptr);
    Tap("home");
    RunFrames(1);
    // Home has already been chosen, so neither a second home nor a late resume may add an event.
    // The first answer wins, whichever kind comes after it.
    pause->BackToMainMenu();
    pause->ResumeGame();
    EXPECT_EQ(Raised("ReturnHomeEvent"), 1);
    EXPECT_EQ(Raised("ResumeGameEvent"), 0);
    EXPECT_EQ(leftToTitle, 1);
    // Leaving for the title must undo the mute as well, or the title would stay silent.
    EXPECT_EQ(sound.volume, 1);
}

TEST_F(RunScreensTest, TheResumeCountDownRunsThreeSecondsOfRealTimeAndBringsBackTheRun) {
    // With the time scale at 0, scaled time stands still; the count can only reach its end on real
    // time.
    engine::Time::setTimeScale(0);
    manager->ResumeScreen();
    auto* resume = OpenedView<UIResumeScreen>();
    ASSERT_NE(resume, nullptr);
    std::vector<std::string> shown{TextOf(resume, "counter")};
    // Four seconds of frames leave a margin over the three-second count, and the loop ends early
    // once the view is destroyed.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        RunFrames(1);
        if (!resume || resume->destroyed()) break;
        // Only changes are recorded, so a number that stays up for many frames appears once in the
        // list.
        if (TextOf(resume, "counter") != shown.back()) shown.push_back(TextOf(resume, "counter"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(Raised("ShowMainScreenEvent"), 1);
    EXPECT_EQ(SharedAssets::Float(SharedNames::ResumeTimer).RuntimeValue, 0);
}
