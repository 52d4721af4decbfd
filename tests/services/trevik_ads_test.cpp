// The ads wrapper over the scripted video service: what a caller hears for each way a show ends,
// when the next video comes, and that a callback is never lost to a reload or left waiting.
#include "services/trevik_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/static_sound_system.h"
#include "platform/ad_service.h"
#include "platform/ads.h"
#include "platform/log.h"
#include "platform/time.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {
using engine::AdEvent;
using Trevik::Ads::TrevikAds;

// Turns events into words so that a failed comparison is readable. An event the tests don't expect
// becomes "other" and so still shows up as a difference.
std::string Name(AdEvent e) {
    switch (e) {
        case AdEvent::AdEventFinish:
            return "Finish";
        case AdEvent::AdEventClose:
            return "Close";
        case AdEvent::AdEventShowFail:
            return "ShowFail";
        default:
            return "other";
    }
}

class TrevikAdsTest : public EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
    void TearDown() override {
        // A test's own service is a local of its body and already destroyed when TearDown runs, so
        // the pointer to it is dropped before the engine shuts down.
        engine::SetRewardedAdServiceForTests(nullptr);
        EngineTest::TearDown();
        // The script is global; an empty one keeps this test's outcomes out of the next.
        engine::SetAdScript({});
        StaticSoundSystem::ResetForTests();
    }
    TrevikAds* Start(const std::string& script) {
        engine::AdScript s;
        EXPECT_EQ(engine::ParseAdScript(script, s), "") << script;
        // The script has to be in place before EnsureExists, which starts the service's
        // initialisation.
        engine::SetAdScript(s);
        TrevikAds* ads = TrevikAds::EnsureExists();
        RunFrames(1);  // the service answers the initialisation on a frame
        return ads;
    }
    // The callback keeps a reference to the list, so the list must live until the show has ended.
    // An error is appended to the name, as in "ShowFail:INTERNAL_ERROR".
    engine::AdCallback Recorder(std::vector<std::string>& heard) {
        return [&heard](AdEvent e, const std::string& error) {
            heard.push_back(Name(e) + (error.empty() ? "" : ":" + error));
        };
    }
    void RunSeconds(double s) { RunFrames(static_cast<int>(s * 60 + 0.5)); }

    LogCapture log;
};

TEST_F(TrevikAdsTest, EachEndingTellsTheCallerAndTheNextVideoComesThreeSecondsLater) {
    struct Case {
        const char* show;
        std::vector<std::string> heard;
    };
    // Finish, the event that earns the reward, comes only for a completed video. Close comes last
    // in each row, so a caller can rely on it to end its waiting.
    for (const Case& c : {Case{"completed", {"Finish", "Close"}}, Case{"skipped", {"Close"}},
                          Case{"failed", {"ShowFail:INTERNAL_ERROR", "Close"}}}) {
        SCOPED_TRACE(c.show);
        // Each row needs a new engine and wrapper. The calls stay paired: the framework's SetUp
        // came before the first round, and its TearDown follows the last.
        TearDown();
        SetUp();
        TrevikAds* ads =
            Start(std::string(R"({"readyAfter": 0, "showSeconds": 2, "shows": [")") + c.show + "\"]}");
        ASSERT_TRUE(engine::RewardedVideos().VideoIsReady()) << "the wrapper is the service callers ask";
        std::vector<std::string> heard;
        ads->ShowVideo(Recorder(heard));
        EXPECT_FALSE(ads->VideoIsReady());
        // Stops on the very frame Close is heard, so the three-second wait is measured from there.
        // The limit of 600 frames, ten seconds, keeps a show that never closes from hanging the
        // test.
        for (int frame = 0; frame < 600 && (heard.empty() || heard.back() != "Close"); ++frame) RunFrames(1);
        EXPECT_EQ(heard, c.heard);
        EXPECT_FALSE(StaticSoundSystem::listenerPaused()) << "the game's sound comes back";
        // 2.9 and then 0.2 seconds bracket the three-second wait: not ready after 174 frames,
        // ready after 186.
        RunSeconds(2.9);
        EXPECT_FALSE(ads->VideoIsReady());
        RunSeconds(0.2);
        EXPECT_TRUE(ads->VideoIsReady()) << "a failed show is followed by a new video too";
    }
}

TEST_F(TrevikAdsTest, SoundIsHeldOnlyWhileAVideoPlays) {
    TrevikAds* ads = Start(R"({"readyAfter": 5, "showSeconds": 1})");
    std::vector<std::string> heard;
    // The first video is ready only after five seconds, so this call finds none. The list at the
    // end holds the events of a single show, so this call told its callback nothing.
    ads->ShowVideo(Recorder(heard));
    EXPECT_FALSE(StaticSoundSystem::listenerPaused()) << "nothing was ready: nothing is shown";
    RunSeconds(5.1);
    ads->ShowVideo(Recorder(heard));
    EXPECT_TRUE(StaticSoundSystem::listenerPaused());
    RunSeconds(1.1);
    EXPECT_FALSE(StaticSoundSystem::listenerPaused());
    EXPECT_EQ(heard, (std::vector<std::string>{"Finish", "Close"}));
}

TEST_F(TrevikAdsTest, TheScriptedOutcomesComeInTurnAndTheLastRepeats) {
    TrevikAds* ads = Start(R"({"readyAfter": 0, "showSeconds": 1, "shows": ["skipped", "completed"]})");
    // Sized up front and never grown, because the recorders keep references to the inner lists.
    std::vector<std::vector<std::string>> shows(3);
    for (auto& heard : shows) {
        ads->ShowVideo(Recorder(heard));
        // One second of video, three of waiting and a small margin, so the next round finds a
        // video ready.
        RunSeconds(4.2);
    }
    EXPECT_EQ(shows[0], std::vector<std::string>{"Close"});
    EXPECT_EQ(shows[1], (std::vector<std::string>{"Finish", "Close"}));
    // The script names two outcomes, so the third show repeats the last one, "completed".
    EXPECT_EQ(shows[2], (std::vector<std::string>{"Finish", "Close"}));
}

TEST_F(TrevikAdsTest, NoVideoEverWhenTheServiceCannotStartOrNeverLoads) {
    TrevikAds* ads = Start(R"({"init": {"error": "INTERNAL_ERROR", "message": "no network"}})");
    RunSeconds(10);
    EXPECT_FALSE(ads->VideoIsReady());
    EXPECT_EQ(log.ProblemTexts(),
              std::vector<std::string>{"OnInitializationFailed event received INTERNAL_ERROR no network"});
    // Starts again with a new engine and wrapper, because the failed initialisation belongs to the
    // first script.
    TearDown();
    SetUp();
    // With null the service starts normally but no video ever becomes ready; ten seconds without
    // one stand for "never".
    ads = Start(R"({"readyAfter": null})");
    RunSeconds(10);
    EXPECT_FALSE(ads->VideoIsReady());
}

// Always ready, as a service that keeps a video loaded: a second show can start inside the
// first one's reload window.
class AlwaysReady : public engine::AdService {
public:
    // Keeps the listener but never answers it, so the wrapper is not told that initialisation is
    // done and makes no first load. The count of loads then holds reloads only.
    void Initialize(const std::string&, engine::AdServiceListener* l) override { listener = l; }
    void Load(const std::string&) override { ++loads; }
    bool IsReady(const std::string&) const override { return true; }
    // Does nothing, so a show ends only when the test itself calls OnShowComplete.
    void Show(const std::string&, engine::AdServiceListener*) override {}
    engine::AdServiceListener* listener = nullptr;
    int loads = 0;
};

TEST_F(TrevikAdsTest, AReloadLeavesTheCallbackOfAShowStartedMeanwhile) {
    AlwaysReady service;
    // Must come before EnsureExists, so that the wrapper starts with this service and not the
    // scripted one.
    engine::SetRewardedAdServiceForTests(&service);
    TrevikAds* ads = TrevikAds::EnsureExists();
    std::vector<std::string> first, second;
    ads->ShowVideo(Recorder(first));
    ads->OnShowComplete(TrevikAds::kPlacement, engine::AdShowCompletion::Completed);
    // Timeline: the first show ends at 0 s, the second starts at 1 s, the first one's reload falls
    // due at 3 s, and the check comes at 3.5 s.
    RunSeconds(1);
    ads->ShowVideo(Recorder(second));
    RunSeconds(2.5);  // the first show's reload has run
    // Exactly one load proves that the reload ran while the second show was still open, which is
    // the moment this test is about.
    EXPECT_EQ(service.loads, 1);
    // Had the reload cleared the stored callback, this completion would reach nobody and the
    // second list would stay empty. The first list must not grow either, as its callback is
    // already spent.
    ads->OnShowComplete(TrevikAds::kPlacement, engine::AdShowCompletion::Completed);
    EXPECT_EQ(first, (std::vector<std::string>{"Finish", "Close"}));
    EXPECT_EQ(second, (std::vector<std::string>{"Finish", "Close"})) << "the second video pays";
}

TEST_F(TrevikAdsTest, ABadScriptIsNamedAndChangesNothing) {
    struct Case {
        const char* text;
        const char* problem;
    };
    for (const Case& c : {
             Case{"not json", "expected a JSON object"},
             Case{R"({"init": "maybe"})", "init:"},
             Case{R"({"readyAfter": -1})", "readyAfter:"},
             Case{R"({"readyAfter": "soon"})", "readyAfter:"},
             Case{R"({"shows": []})", "shows:"},
             Case{R"({"shows": ["watched"]})", "shows: expected completed, skipped, failed or hang"},
             Case{R"({"showSeconds": 0})", "showSeconds:"},
         }) {
        engine::AdScript s;
        // A value set beforehand shows that a refused script leaves the target as it was: 7 must
        // still be there after each row, also after the one that gives 0 for this very field.
        s.showSeconds = 7;
        EXPECT_NE(engine::ParseAdScript(c.text, s).find(c.problem), std::string::npos) << c.text;
        EXPECT_EQ(s.showSeconds, 7) << c.text;
    }
}

}  // namespace
