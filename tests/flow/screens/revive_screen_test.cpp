// The revive offer over the shipped template: its price, the progress bar, the ring running out,
// paying with gems (once), not having enough, and the video's outcomes.
#include "flow/screens/ui_game_revive_screen.h"
#include "run_screens_fixture.h"

namespace {
class ReviveTest : public RunScreensTest {
protected:
    /// The offer, once its buttons take presses.
    UIGameReviveScreen* ShowRevive() {
        manager->GameRevive();
        auto* revive = OpenedView<UIGameReviveScreen>();
        // The wait belongs to the helper, so times in the tests that use it are counted from when
        // the buttons become live, not from when the panel opens.
        RunSeconds(UIGameReviveScreen::kButtonsAfter);
        return revive;
    }
    // Picks out the three events of a continued run in the order they were raised, so a comparison
    // with kRevived checks order and number together. An empty result means the run was not
    // continued.
    std::vector<std::string> Continued() const {
        std::vector<std::string> out;
        for (const auto& r : raised)
            if (r == "PlayerRevived" || r == "GameContinuedEvent" || r == "GameDelayResumeEvent")
                out.push_back(r);
        return out;
    }
    const std::vector<std::string> kRevived{"PlayerRevived", "GameContinuedEvent", "GameDelayResumeEvent"};
};
}  // namespace

TEST_F(ReviveTest, ThePriceGrowsWithEachReviveAndShowsAfterTheGem) {
    // The price is 100 for the first revive and rises by 100 with each one already used, up to 500
    // for the fifth.
    for (int32_t revived = 0; revived < 5; ++revived) {
        Run().revived = revived;
        auto* revive = ShowRevive();
        ASSERT_NE(revive, nullptr);
        const int32_t price = 100 * (revived + 1);
        EXPECT_EQ(revive->gemContinueCost, price);
        EXPECT_EQ(TextOf(revive, "GemCostText"), std::to_string(price));
        EXPECT_EQ(revive->GemCostText->icon(), 0) << "the gem before the number";
        // The old offer has to go first, or the next case would be handed it again with its old
        // price.
        engine::Destroy(revive->gameObject());
        RunFrames(1);
    }
}

TEST_F(ReviveTest, TheBarShowsTheWayToTheBestOrTheBestScoreIsReached) {
    // The width lies between the ends of the range in proportion to the score: 10 + (110 - 10) *
    // 50 / 200 = 35.
    EXPECT_FLOAT_EQ(UIGameReviveScreen::BarWidth({10, 110}, 50, 200), 35);
    // Below, equal to and above the best of 200. An equal score already counts as reached, so the
    // bar gives way to the best-score group.
    for (const int32_t score : {50, 200, 300}) {
        Run().Score = score;
        SetBest(200);
        auto* revive = ShowRevive();
        ASSERT_NE(revive, nullptr);
        EXPECT_EQ(revive->barGroup->activeSelf(), score < 200) << score;
        EXPECT_EQ(revive->bestScoreGroup->activeSelf(), score >= 200) << score;
        if (score < 200) {
            EXPECT_EQ(TextOf(revive, "currentScore"), "50");
            EXPECT_FLOAT_EQ(revive->scoreBar->rect.w,
                            UIGameReviveScreen::BarWidth(revive->barRange, 50, 200));
        }
        engine::Destroy(revive->gameObject());
        RunFrames(1);
    }
}

TEST_F(ReviveTest, LeftAloneTheRingRunsOutAfterTwoSecondsAndFiveAndTheGameIsOver) {
    auto* revive = ShowRevive();
    ASSERT_NE(revive, nullptr);
    // The ring holds for about two seconds and then counts down five. At 6.5 seconds it still
    // shows its last second; the 0.6 that follow carry it past the end.
    RunSeconds(2 + 4.5);
    EXPECT_EQ(Raised("ReviveGameOverEvent"), 0);
    EXPECT_EQ(TextOf(revive, "countdownTimerText"), "1");
    RunSeconds(0.6);
    EXPECT_EQ(Raised("ReviveGameOverEvent"), 1);
    // The view stays a moment to fade out after the event.
    RunSeconds(0.3);
    EXPECT_EQ(Open<UIGameReviveScreen>(), nullptr);
    EXPECT_TRUE(Continued().empty());
    // A tap beside the panel did nothing all along: the offer needs an answer or the ring.
}

TEST_F(ReviveTest, TheButtonsWaitForThePanelSoASwipeUnderWayCannotSpendGems) {
    SetBalance(500);
    manager->GameRevive();
    auto* revive = OpenedView<UIGameReviveScreen>();
    ASSERT_NE(revive, nullptr);
    // A finger lifted over the gem button just after the crash.
    TapAt(revive->Control("revive-gems")->screenRect().center());
    RunFrames(1);
    // The early tap must cost nothing; the same button takes its 100 gems once the wait is over.
    EXPECT_EQ(Balance(), 500);
    RunSeconds(UIGameReviveScreen::kButtonsAfter);
    Tap("revive-gems");
    RunFrames(1);
    EXPECT_EQ(Balance(), 400);
}

TEST_F(ReviveTest, ATapBesideThePanelDoesNothing) {
    auto* revive = ShowRevive();
    ASSERT_NE(revive, nullptr);
    TapAt({20, 20});
    RunFrames(3);
    EXPECT_EQ(Open<UIGameReviveScreen>(), revive);
    EXPECT_TRUE(revive->IsOpen());
}

TEST_F(ReviveTest, PayingWithGemsContinuesTheRunAndASecondPressSpendsNothing) {
    SetBalance(250);
    // One revive already used makes the price 200, so 250 gems leave 50.
    Run().revived = 1;
    auto* revive = ShowRevive();
    ASSERT_NE(revive, nullptr);
    Tap("revive-gems");
    RunFrames(1);
    // Both the direct call and another tap arrive while the offer is fading. The balance, the
    // events and the single analytics entry show that neither is taken as a new purchase.
    revive->ContinueWithGems();
    Tap("revive-gems");
    RunFrames(1);
    EXPECT_EQ(Balance(), 50);
    EXPECT_EQ(Continued(), kRevived);
    EXPECT_EQ(analytics, std::vector<std::string>{"item_spent"});
    RunSeconds(0.3);  // it fades away
    EXPECT_EQ(Open<UIGameReviveScreen>(), nullptr);
    // Eight seconds are more than the hold and the ring together, so a ring still running would
    // have reported the end by now.
    RunSeconds(8);
    EXPECT_EQ(Raised("ReviveGameOverEvent"), 0) << "the ring stopped with the offer";
}

TEST_F(ReviveTest, WithoutEnoughGemsTheRingWaitsUntilTheAnswerGoes) {
    // One gem short of the first price of 100.
    SetBalance(99);
    auto* revive = ShowRevive();
    ASSERT_NE(revive, nullptr);
    RunSeconds(3);  // the ring is running: 5, 4 ...
    Tap("revive-gems");
    RunFrames(1);
    EXPECT_EQ(Raised("NotEnoughCurrencyEvent"), 1);
    EXPECT_EQ(Balance(), 99);
    EXPECT_TRUE(revive->countdown.pauseCountdown);
    // The failed purchase puts the ring back to 5 as well as freezing it; it had been counting
    // before the tap.
    EXPECT_EQ(TextOf(revive, "countdownTimerText"), "5");
    RunSeconds(10);
    EXPECT_EQ(Raised("ReviveGameOverEvent"), 0) << "frozen";
    // The test thaws the ring by calling this itself.
    revive->ResetTimer();
    EXPECT_FALSE(revive->countdown.pauseCountdown);
    // A restarted ring begins at once, without the opening hold, so 5.1 seconds are enough to run
    // it out.
    RunSeconds(5.1);
    EXPECT_EQ(Raised("ReviveGameOverEvent"), 1);
    EXPECT_TRUE(Continued().empty());
}

TEST_F(ReviveTest, AWatchedVideoContinuesTheRunAfterItsCloseOnly) {
    auto* revive = ShowRevive();
    ASSERT_NE(revive, nullptr);
    EXPECT_TRUE(revive->watchAdButtonActive->activeSelf());
    Tap("revive-video");
    RunFrames(1);
    EXPECT_EQ(videos.shown, 0) << "a short wait first";
    // The video starts a short moment after the tap: not on the first frame, but within the next
    // 9.
    RunSeconds(0.15);
    ASSERT_EQ(videos.shown, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(analytics, (std::vector<std::string>{"tappedRewardedAdButton", "ad_offer"}));
    EXPECT_EQ(analyticsParameters[1]["placementId"], "Revive");
    EXPECT_TRUE(analyticsParameters[1]["overallSession"].is_string());
    // A finished video alone gives no reward. The close that completes it is covered by the
    // "watched" case of the next test.
    videos.End({engine::AdEvent::AdEventFinish});
    EXPECT_TRUE(Continued().empty()) << "the reward comes with the close";
    videos.End({});
    videos.pending = nullptr;
}

TEST_F(ReviveTest, TheVideosOutcomesEachEndTheWaitOnce) {
    using engine::AdEvent;
    struct Case {
        const char* name;
        std::initializer_list<AdEvent> events;
        bool revived;
    };
    // Only a finish followed by a close revives. A failure may come with or without a close, and
    // both must bring the offer back exactly once.
    for (const Case& c : {Case{"watched", {AdEvent::AdEventFinish, AdEvent::AdEventClose}, true},
                          Case{"skipped", {AdEvent::AdEventClose}, false},
                          Case{"failed", {AdEvent::AdEventShowFail, AdEvent::AdEventClose}, false},
                          Case{"failed, no close", {AdEvent::AdEventShowFail}, false}}) {
        raised.clear();
        analytics.clear();
        videos.shown = 0;
        auto* revive = ShowRevive();
        ASSERT_NE(revive, nullptr);
        // Lets the ring count down part of the way, so that a timer of 5 afterwards proves it was
        // refilled and not merely resumed.
        RunSeconds(3.5);
        Tap("revive-video");
        RunSeconds(0.2);
        ASSERT_EQ(videos.shown, 1) << c.name;
        // The outcomes are delivered inside this call. No frame runs before the checks, which is
        // why the timer can be compared with exactly 5.
        videos.End(c.events);
        EXPECT_EQ(!Continued().empty(), c.revived) << c.name;
        if (c.revived) {
            EXPECT_EQ(Continued(), kRevived);
            EXPECT_EQ(analytics, (std::vector<std::string>{"tappedRewardedAdButton", "ad_offer",
                                                           "receivedRewardAfterAd", "ad_complete"}));
        } else {
            // Back to a full ring at normal speed; the video button is used up.
            EXPECT_EQ(engine::Time::timeScale(), 1) << c.name;
            EXPECT_FALSE(revive->countdown.pauseCountdown) << c.name;
            EXPECT_EQ(revive->countdown.countdownTimer, 5) << c.name;
            EXPECT_EQ(revive->countdown.tickTime, 5) << c.name;
            // A second tap must not start another video: the count stays at 1 even after the start
            // delay.
            Tap("revive-video");
            RunSeconds(0.2);
            EXPECT_EQ(videos.shown, 1) << c.name;
        }
        // The next case needs normal speed and no offer left open, whatever this outcome led to.
        engine::Time::setTimeScale(1);
        if (auto* still = Open<UIGameReviveScreen>()) engine::Destroy(still->gameObject());
        RunFrames(3);
    }
}

TEST_F(ReviveTest, AVideoGoneBeforeItCouldStartLeavesTheOfferAsItWas) {
    auto* revive = ShowRevive();
    ASSERT_NE(revive, nullptr);
    RunSeconds(2.5);
    Tap("revive-video");
    RunFrames(1);
    EXPECT_TRUE(revive->countdown.pauseCountdown);
    // The video is withdrawn between the tap and its delayed start. The ring is already frozen
    // then, so the screen has to thaw it itself because no callback will come.
    videos.ready = false;
    RunSeconds(0.2);
    EXPECT_EQ(videos.shown, 0);
    EXPECT_FALSE(revive->countdown.pauseCountdown);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(revive->adClicked) << "not used up";
    EXPECT_TRUE(revive->watchAdButtonInActive->activeSelf());
    videos.ready = true;
    // Since the first try was not counted, the button works again as soon as a video is ready.
    Tap("revive-video");
    RunSeconds(0.2);
    EXPECT_EQ(videos.shown, 1);
    videos.pending = nullptr;
}
