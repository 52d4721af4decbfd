// The game-over screen over the shipped template: the count and its bonus paid once, the new
// best, the way back to the title, and leaving early.
#include "flow/screens/ui_game_over_screen.h"
#include "run_screens_fixture.h"

namespace {
// Each test fills the run record and the stored best before it opens the screen, because the
// screen takes its numbers from them.
class GameOverTest : public RunScreensTest {
protected:
    // Ends the run through the manager and runs frames until the view is open. It gives null when
    // that takes longer than a second, so callers assert on it.
    UIGameOverScreen* ShowGameOver() {
        manager->GameOver();
        return OpenedView<UIGameOverScreen>();
    }
};
}  // namespace

TEST_F(GameOverTest, TheScoreCountsUpPaysItsBonusOnceAndOffersTheWayOn) {
    SetBalance(10);
    SetBest(5000);
    Run().Score = 1250;
    Run().gemsCollected = 3;
    Run().PetTrailTokensCollected = 40;
    // The analytics distance is rounded, not cut off: 1250.6 is reported as 1251.
    Run().DistanceTravelled = 1250.6f;
    Run().revived = 2;
    // The report adds the power-ups together: 1 magnet and 2 shields give the 3 expected below.
    Run().magnetUsed = 1;
    Run().shieldUsed = 2;
    auto* over = ShowGameOver();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(Raised("OnEndgameShown"), 1);
    EXPECT_FALSE(Shown("gameover-continue"));
    EXPECT_EQ(TextOf(over, "bestScoreText"), "Best 5,000");
    ASSERT_EQ(analytics, (std::vector<std::string>{"Player Death", "game_over"}));
    EXPECT_EQ(analyticsParameters[0], engine::Json({{"distance", "1251"},
                                                    {"noOfRevivesUsed", "2"},
                                                    {"noOfPowerUpsUsedInRun", "3"},
                                                    {"noOfPetTokensCollected", "40"},
                                                    {"noOfGems", "3"},
                                                    {"nameOfOutfitUsed", "default"}}));
    EXPECT_EQ(analyticsParameters[1]["name"], "default");
    EXPECT_FALSE(store->slots.empty()) << "stored at once";

    // The count has eight seconds, 480 frames at most; the loop ends as soon as the way on
    // appears.
    for (int frame = 0; frame < 60 * 8 && !Shown("gameover-continue"); ++frame) RunFrames(1);
    ASSERT_TRUE(Shown("gameover-continue"));
    EXPECT_EQ(TextOf(over, "scoreText"), "1,250");
    EXPECT_EQ(TextOf(over, "petTokenText"), "+40");
    EXPECT_EQ(TextOf(over, "gemsText"), "+20") << "3 collected and 17 bonus";
    EXPECT_EQ(TextOf(over, "tempGemText"), "+17");
    // Only the 17 bonus gems reach the balance, 10 + 17 = 27. The 3 collected ones are shown in
    // the total but not paid here.
    EXPECT_EQ(Balance(), 10 + 17);
    EXPECT_FALSE(over->newBest());
    EXPECT_EQ(over->bestScoreText->key(), "UIGameOverScreen/BestScore");

    // The control, the direct call and the back key all ask to leave, yet the quit event, the way
    // to the title and the payment must each happen once.
    Tap("gameover-continue");
    RunFrames(1);
    over->BackToMainMenu();
    StaticAndroidBackManager::BackButtonPressed();
    EXPECT_EQ(Raised("QuitGameEvent"), 1);
    EXPECT_EQ(leftToTitle, 1);
    EXPECT_EQ(Balance(), 10 + 17) << "paid once";
}

TEST_F(GameOverTest, ReachingTheBestScoreIsANewBest) {
    // A tie counts as a new best: 700 against 700 or 699 passes, against 701 it does not, and a
    // stored best of 0 is beaten too.
    for (const int32_t best : {700, 699, 701, 0}) {
        SetBest(best);
        Run().Score = 700;
        auto* over = ShowGameOver();
        ASSERT_NE(over, nullptr);
        // The run joins the records when the screen shows; the best it compares with is the old one.
        GameSessionManager::OverallGameSession().Score = std::max(best, 700);
        // Six seconds let the count finish before the result is read.
        RunSeconds(6);
        const bool expected = 700 >= best;
        EXPECT_EQ(over->newBest(), expected) << best;
        EXPECT_EQ(over->bestScoreText->key(),
                  expected ? "UIGameOverScreen/NewBestScore" : "UIGameOverScreen/BestScore")
            << best;
        EXPECT_EQ(over->bestScoreParticle->activeSelf(), expected) << best;
        // Without this the next case would find the old screen, since the lookup returns the first
        // live view of its type.
        engine::Destroy(over->gameObject());
        RunFrames(1);
    }
}

TEST_F(GameOverTest, LeavingEarlyStillPaysTheWholeBonusAndATapBesideDoesNothing) {
    SetBalance(0);
    Run().Score = 50000;
    auto* over = ShowGameOver();
    ASSERT_NE(over, nullptr);
    TapAt({20, 20});
    RunSeconds(0.5);
    EXPECT_EQ(Open<UIGameOverScreen>(), over) << "a tap beside the panel leaves it up";
    EXPECT_EQ(leftToTitle, 0);
    // Half a second in, the count is still under way, so the back key itself must bring the whole
    // 505 at once.
    StaticAndroidBackManager::BackButtonPressed();
    EXPECT_EQ(Balance(), 505);
    EXPECT_EQ(leftToTitle, 1);
    // Running on past the normal length of the count shows that no second payment arrives.
    RunSeconds(6);
    EXPECT_EQ(Balance(), 505) << "the count's own payment does not come on top";
}
