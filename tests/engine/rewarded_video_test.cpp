// The stand-in rewarded video: its options, when it is ready, and the outcomes it reports.
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

using engine::AdEvent;
using Outcome = engine::StandInVideoOptions::Outcome;

TEST(StandInVideoOptions, GoodValuesAreTakenAndBadOnesNameTheOption) {
    engine::StandInVideoOptions o;
    std::string error;
    ASSERT_TRUE(engine::ParseStandInVideoOptions("never", "skip", "1.5", o, error)) << error;
    EXPECT_TRUE(o.neverReady);
    EXPECT_EQ(o.outcome, Outcome::Skip);
    EXPECT_EQ(o.length, 1.5);
    // The same options object is parsed into again, so a number has to clear the neverReady flag
    // left by the call before.
    ASSERT_TRUE(engine::ParseStandInVideoOptions("2", "fail", "3", o, error)) << error;
    EXPECT_FALSE(o.neverReady);
    EXPECT_EQ(o.readyAfter, 2);
    struct Case {
        const char* ready;
        const char* outcome;
        const char* length;
        const char* error;
    };
    // Each row has one bad option among good ones. A number with trailing text, as in "3s", and
    // "nan" are refused, and 0 is allowed as a waiting time but not as a length.
    for (const Case& c :
         {Case{"soon", "finish", "3", "--ad-ready-after: expected seconds"},
          Case{"-1", "finish", "3", "--ad-ready-after"}, Case{"nan", "finish", "3", "--ad-ready-after"},
          Case{"0", "watch", "3", "--ad-outcome: expected finish, skip or fail, not 'watch'"},
          Case{"0", "finish", "0", "--ad-length: expected seconds above 0"},
          Case{"0", "finish", "3s", "--ad-length"}}) {
        // Without this, the text from the previous row could satisfy the search below.
        error.clear();
        EXPECT_FALSE(engine::ParseStandInVideoOptions(c.ready, c.outcome, c.length, o, error)) << c.ready;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

namespace {
class StandInVideoTest : public EngineTest {
protected:
    void Configure(double readyAfter, Outcome outcome, double length = 1) {
        engine::ConfigureStandInVideos({readyAfter, false, outcome, length});
    }
    void Show() {
        // Only the kind of event is kept; the message that comes with it is dropped.
        engine::RewardedVideos().ShowVideo([this](AdEvent e, const std::string&) { heard.push_back(e); });
    }
    std::vector<AdEvent> heard;
};
}  // namespace

TEST_F(StandInVideoTest, AVideoIsReadyAfterItsTimeAndAgainAfterTheReload) {
    Configure(1, Outcome::Finish);
    Show();
    EXPECT_TRUE(heard.empty()) << "nothing ready, nothing heard";
    // Frames run at 60 a second, so the one-second wait ends on frame 60 and not on frame 59.
    RunFrames(59);
    EXPECT_FALSE(engine::RewardedVideos().VideoIsReady());
    RunFrames(1);
    EXPECT_TRUE(engine::RewardedVideos().VideoIsReady());
    Show();
    EXPECT_FALSE(engine::RewardedVideos().VideoIsReady()) << "while it plays";
    RunFrames(61);
    ASSERT_EQ(heard.size(), 2u);
    // The two checks sit about five frames either side of the reload time, which leaves room for
    // the frame on which the video ended.
    RunFrames(static_cast<int>(engine::kVideoReloadSeconds * 60) - 5);
    EXPECT_FALSE(engine::RewardedVideos().VideoIsReady());
    RunFrames(10);
    EXPECT_TRUE(engine::RewardedVideos().VideoIsReady());
    // The never flag wins over a waiting time of 0.
    engine::ConfigureStandInVideos({0, true});
    EXPECT_FALSE(engine::RewardedVideos().VideoIsReady()) << "never";
}

TEST_F(StandInVideoTest, EachOutcomeEndsWithItsEvents) {
    struct Case {
        Outcome outcome;
        std::vector<AdEvent> events;
    };
    for (const Case& c : {Case{Outcome::Finish, {AdEvent::AdEventFinish, AdEvent::AdEventClose}},
                          Case{Outcome::Skip, {AdEvent::AdEventClose}},
                          Case{Outcome::Fail, {AdEvent::AdEventShowFail, AdEvent::AdEventClose}}}) {
        heard.clear();
        // Configuring again makes a video ready at once, so a case need not wait out the reload
        // after the one before.
        Configure(0, c.outcome, 2);
        Show();
        if (c.outcome != Outcome::Fail) {
            ASSERT_NE(engine::UiSystem::FindControl("ad-skip"), nullptr);
            // A length of 2 seconds is 120 frames: 110 are still within it, and the 20 below carry
            // it past the end.
            RunFrames(110);
            EXPECT_TRUE(heard.empty()) << "still playing";
        }
        RunFrames(20);
        EXPECT_EQ(heard, c.events);
        EXPECT_EQ(engine::UiSystem::FindControl("ad-skip"), nullptr);
    }
}

TEST_F(StandInVideoTest, TheSkipControlEndsTheVideoWithoutItsReward) {
    Configure(0, Outcome::Finish, 5);
    Show();
    RunFrames(30);
    auto* skip = engine::UiSystem::FindControl("ad-skip");
    ASSERT_NE(skip, nullptr);
    const engine::Vec2 c = skip->screenRect().center();
    // The source is asked for events repeatedly, so the done flag, kept in the mutable lambda,
    // limits it to one tap. Down and up go in together, which makes the tap complete within a
    // single frame.
    eng->AddEventSource([c, done = false](int64_t, std::vector<engine::InputEvent>& events) mutable {
        if (done) return;
        done = true;
        events.push_back({engine::InputEvent::Kind::TouchDown, c});
        events.push_back({engine::InputEvent::Kind::TouchUp, c});
    });
    RunFrames(1);
    // The configured outcome was Finish, so the lone Close shows that skipping overrides it and no
    // reward event is sent.
    EXPECT_EQ(heard, std::vector<AdEvent>{AdEvent::AdEventClose});
}
