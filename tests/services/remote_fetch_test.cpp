// The launch's fetch from the remote-configuration stand-in: when it runs, how long it takes, what
// a failed, hung or unreachable one leaves, and the cache that carries values to the next launch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/static_remote_config_manager.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/save_store_fixture.h"

namespace {
using Remote = StaticRemoteConfigManager;

class RemoteFetchTest : public EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
    void TearDown() override {
        // The reset also drops the listener that Launch added. That listener holds this fixture's
        // address, so it must not outlive the test.
        Remote::ResetForTests();
        EngineTest::TearDown();
    }
    // A new launch with these settings, the cache beside the store in use.
    void Launch(const std::string& settings) {
        // The reset clears the values in memory but leaves the cache file, which is how one launch
        // passes values to the next. Cache and listener are set up before the values text because
        // a fetch without latency completes inside that last call and would otherwise notify
        // nobody.
        Remote::ResetForTests();
        Remote::UseCacheFile(true);
        loads = 0;
        Remote::AddRemoteConfigLoaded([this] { ++loads; });
        Remote::UseValuesText(settings, "test");
    }
    // Counts in frames of a sixtieth of a second; the added 0.5 rounds to the nearest frame.
    // Remote::Update is called by hand after each frame to move the fetch along.
    void RunSeconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) {
            eng->Frame();
            Remote::Update();
        }
    }
    // -1 stands for "not found", so no test here may use it as a real value.
    int Gems() { return Remote::GetConfigInt("Gems").found ? Remote::GetConfigInt("Gems").value : -1; }

    TempPreferences prefs;
    LogCapture log;
    int loads = 0;
};

TEST_F(RemoteFetchTest, UntilTheFetchCompletesTheLastLaunchsValuesServe) {
    Launch(R"({"values": {"Gems": 3}})");
    EXPECT_TRUE(Remote::remoteConfigLoaded()) << "no latency: fetched at start-up";
    EXPECT_EQ(Gems(), 3);
    EXPECT_EQ(loads, 1);

    Launch(R"({"latencySeconds": 2, "values": {"Gems": 7}})");
    EXPECT_TRUE(Remote::fetchInFlight());
    EXPECT_FALSE(Remote::remoteConfigLoaded());
    EXPECT_EQ(Gems(), 3) << "the cached value of the last fetch";
    // 1.9 seconds are 114 frames, just short of the two-second latency; the 12 frames of the next
    // run bring it to 126, just past it.
    RunSeconds(1.9);
    EXPECT_EQ(Gems(), 3);
    RunSeconds(0.2);
    EXPECT_TRUE(Remote::remoteConfigLoaded());
    EXPECT_EQ(Gems(), 7);
    // Still 1 because Launch set the count to zero and the previous launch's listener is gone.
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(Remote::fetchInFlight());
}

TEST_F(RemoteFetchTest, AFailedHungOrUnreachableFetchKeepsTheCachedValues) {
    Launch(R"({"values": {"Gems": 3}})");
    struct Case {
        const char* settings;
        bool loaded, inFlight;
        int notified;
    };
    // A failed fetch still counts as finished: it is loaded and the listener hears of it, but its
    // 9 is not taken over. A hung one stays in flight, and an unreachable one is never under way.
    // The cached 3 must survive each round, since the next one reads it again.
    for (const Case& c : {
             Case{R"({"fails": true, "values": {"Gems": 9}})", true, false, 1},
             Case{R"({"hangs": true, "values": {"Gems": 9}})", false, true, 0},
             Case{R"({"reachable": false, "values": {"Gems": 9}})", false, false, 0},
         }) {
        Launch(c.settings);
        RunSeconds(10);
        EXPECT_EQ(Remote::remoteConfigLoaded(), c.loaded) << c.settings;
        EXPECT_EQ(Remote::fetchInFlight(), c.inFlight) << c.settings;
        EXPECT_EQ(loads, c.notified) << c.settings;
        EXPECT_EQ(Gems(), 3) << c.settings;
    }
    // Holds because the table's last row set "reachable" to false; moving that row would break
    // this check.
    EXPECT_FALSE(Remote::reachable());
}

TEST_F(RemoteFetchTest, BadSettingsOrABadCacheAreLoggedAndDefaultsServe) {
    // Two bad settings give two logged problems. Each falls back to its default on its own, and
    // the values beside them are still used.
    Launch(R"({"latencySeconds": -1, "reachable": "yes", "values": {"Gems": 4}})");
    EXPECT_TRUE(Remote::remoteConfigLoaded()) << "reachable and at once, as by default";
    EXPECT_EQ(Gems(), 4);
    EXPECT_EQ(log.ProblemTexts().size(), 2u);
    // The launch above has cached its 4, so the file is spoilt only now, between two launches.
    WriteFile(Remote::CacheFilePath(), "{\"values\": [");
    // Drops the two problems from above, so that entry 0 below belongs to the next launch.
    log.lines.clear();
    // A hanging fetch delivers nothing, so the cache is the only possible source and -1 shows that
    // nothing was taken from it.
    Launch(R"({"hangs": true, "values": {}})");
    EXPECT_EQ(Gems(), -1);
    ASSERT_FALSE(log.ProblemTexts().empty());
    EXPECT_NE(log.ProblemTexts()[0].find("cache"), std::string::npos) << log.ProblemTexts()[0];
}

TEST_F(RemoteFetchTest, TheShippedServerServesEveryKeyTheGameReadsWithNoUpdatePrompt) {
    Remote::ResetForTests();
    for (const char* key :
         {"CalendarData", "calendarVersionID", "DailyRewardBase", "RewardedAdGemAmount",
          "RewardedAdGemCooldown", "RewardedAdGemLimit", "HelpFactor", "RemoteBlockedOutfits",
          "VisualThemeID", "LoveKelvaLink", "ShowForcedAppUpdate", "ShowOptionalAppUpdate"})
        EXPECT_TRUE(Remote::HasConfigKey(key)) << key;
    // The loop has already shown that both keys exist, so a missing key can't pass here as false.
    EXPECT_FALSE(Remote::GetConfigBool("ShowForcedAppUpdate").value);
    EXPECT_FALSE(Remote::GetConfigBool("ShowOptionalAppUpdate").value);
    EXPECT_EQ(log.ProblemTexts(), std::vector<std::string>{});
}

}  // namespace
