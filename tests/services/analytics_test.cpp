// The analytics handlers: what each service is sent for free-form and standard events, which
// standard events each leaves out, and that one failing handler stops no other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/analytics_events.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "services/analytic_manager.h"
#include "support/log_capture.h"

namespace {
using namespace Trevik::Analytics;
using engine::Json;

// Sends events through the static AnalyticManager and checks what comes out at the far end. The
// manager hands an event to its handlers, and each turns it into a call for its own service or
// sends nothing. Most tests catch those calls in a ListSink, as one line of text per call in order
// of arrival; the file tests read or trim the file on disk instead. The sink, the handlers and the
// data directory are shared by the whole process, so tests set them first and reset them
// afterwards.
class ListSink : public AnalyticsSink {
public:
    // The parts are joined by single spaces, and a call without a value prints null, as in "social
    // LogAppEvent ad_offer null {...}". Parameters keep the order they were given in, so
    // reordering them in a test changes the expected line.
    void Send(const AnalyticsCall& c) override {
        lines.push_back(c.service + " " + c.call + " " + c.name + " " + c.value.dump() + " " +
                        c.params.dump());
    }
    std::vector<std::string> lines;
};

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { AnalyticManager::SetSinkForTests(&sink); }
    // The sink is a member of the fixture, so the static manager must let go of it before the
    // fixture is destroyed.
    void TearDown() override { AnalyticManager::SetSinkForTests(nullptr); }
    std::vector<std::string> Standard(AnalyticsEventsName e, const Json& p) {
        // Clearing first means the returned lines belong to this event alone, so one test can
        // check several events in turn.
        sink.lines.clear();
        AnalyticManager::LogEventWithParameters(e, p);
        return sink.lines;
    }
    ListSink sink;
    LogCapture log;
};

using Lines = std::vector<std::string>;

TEST_F(AnalyticsTest, FreeFormEventsReachAllThreeServicesUnchanged) {
    AnalyticManager::LogEvent("Shop Opened");
    // The number shows the difference between services: attribution turns 3 into the text "3", the
    // other two keep it a number.
    AnalyticManager::LogEventWithParameters("Pet Interaction", {{"petName", "Bunny"}, {"visits", 3}});
    EXPECT_EQ(sink.lines,
              (Lines{
                  R"(engine CustomEvent Shop Opened null {})",
                  R"(attribution TrackEvent Shop Opened null {})",
                  R"(social LogAppEvent Shop Opened null {})",
                  R"(engine CustomEvent Pet Interaction null {"petName":"Bunny","visits":3})",
                  R"(attribution TrackEvent Pet Interaction null {"petName":"Bunny","visits":"3"})",
                  R"(social LogAppEvent Pet Interaction null {"petName":"Bunny","visits":3})",
              }));
}

TEST_F(AnalyticsTest, StandardEventsAreTranslatedPerServiceAndThoseMissingTheirKeyAreNotSent) {
    const Json spent = {{"transactionContext", "Revive"}, {"amount", 5}, {"itemId", "Gems"}};
    // The engine's call takes its name from itemId. Attribution has its own name for the event and
    // sends 5 as "5", while the social call carries the amount twice, as the value 5.0 and
    // unchanged among the parameters.
    EXPECT_EQ(
        Standard(AnalyticsEventsName::item_spent, spent),
        (Lines{
            R"(engine ItemSpent Gems 1 {"currencyType":"soft","transactionContext":"Revive"})",
            R"(attribution TrackEvent af_spent_credits null {"transactionContext":"Revive","amount":"5","itemId":"Gems"})",
            R"(social LogAppEvent item_spent 5.0 {"transactionContext":"Revive","amount":5,"itemId":"Gems"})",
        }));
    // The engine handler adds the ad type and network itself; the other two pass on just what they
    // were given.
    EXPECT_EQ(
        Standard(AnalyticsEventsName::ad_offer, {{"placementId", "Revive"}}),
        (Lines{
            R"(engine AdOffer Revive null {"placementId":"Revive","adType":"rewarded","network":"local"})",
            R"(attribution TrackEvent ad_offer null {"placementId":"Revive"})",
            R"(social LogAppEvent ad_offer null {"placementId":"Revive"})",
        }));
    // A numeric name becomes text where it serves as the engine's event name but stays 3 in the
    // parameters. The distance was text from the start and stays quoted in all three.
    EXPECT_EQ(Standard(AnalyticsEventsName::game_over, {{"name", 3}, {"distance", "120"}}),
              (Lines{
                  R"(engine GameOver 3 null {"name":3,"distance":"120"})",
                  R"(attribution TrackEvent game_over null {"name":"3","distance":"120"})",
                  R"(social LogAppEvent game_over null {"name":3,"distance":"120"})",
              }));
    // game_start: the attribution service wants a name; the others send it as it is.
    EXPECT_EQ(Standard(AnalyticsEventsName::game_start, Json::object()),
              (Lines{R"(engine GameStart game_start null {})", R"(social LogAppEvent game_start null {})"}));
    // Only the engine's service knows achievements; the social network gets only its own list.
    EXPECT_EQ(Standard(AnalyticsEventsName::achievement_step, {{"achievementId", "runner"}}),
              Lines{R"(engine AchievementStep runner 1 {})"});
    struct Missing {
        AnalyticsEventsName event;
        Json params;
    };
    // None of these rows may produce a line from any service. The first has the right value under
    // the wrong key: "Revive" counts as a placement only under placementId.
    for (const Missing& m : {Missing{AnalyticsEventsName::ad_offer, {{"typeOfRewardedAd", "Revive"}}},
                             Missing{AnalyticsEventsName::ad_complete, Json::object()},
                             Missing{AnalyticsEventsName::screen_visit, {{"screen", "Title"}}},
                             Missing{AnalyticsEventsName::level_up, {{"level", 2}}},
                             Missing{AnalyticsEventsName::invalid, Json::object()}})
        EXPECT_TRUE(Standard(m.event, m.params).empty()) << EventName(m.event) << " " << m.params.dump();
}

// All three entry points throw, so the handler fails whether an event is free-form or standard,
// with or without parameters.
class Throwing : public IAnalyticHandler {
public:
    void LogEventAsync(const std::string&) override { throw std::runtime_error("service down"); }
    void LogEventWithParameters(const std::string&, const Json&) override {
        throw std::runtime_error("service down");
    }
    void LogEventWithParameters(AnalyticsEventsName, const Json&) override {
        throw std::runtime_error("service down");
    }
};

TEST_F(AnalyticsTest, AFailingHandlerIsLoggedAndTheOthersStillHear) {
    auto handlers = CreateHandlers(sink);
    // It goes first in the list, so an exception that escaped the manager's loop would keep the
    // event from every other handler.
    handlers.insert(handlers.begin(), std::make_unique<Throwing>());
    AnalyticManager::SetHandlersForTests(std::move(handlers));
    AnalyticManager::LogEvent("Wardrobe Opened");
    AnalyticManager::LogEventWithParameters(AnalyticsEventsName::store_opened, Json::object());
    // Three lines come from the free-form event and one from store_opened, which was sent without
    // parameters.
    EXPECT_EQ(sink.lines.size(), 4u);
    // One problem is logged for each of the two events, with the exception's own text after the
    // prefix.
    EXPECT_EQ(log.ProblemTexts(), Lines(2, "Analytics exception service down"));
    // A text amount that is no number makes the social handler fail on its own.
    log.lines.clear();
    // Setting the sink again also replaces the handlers, so Throwing is gone and the single
    // problem below comes from the social handler.
    AnalyticManager::SetSinkForTests(&sink);
    sink.lines.clear();
    AnalyticManager::LogEventWithParameters(
        AnalyticsEventsName::item_spent,
        {{"transactionContext", "Shop"}, {"amount", "lots"}, {"itemId", "Gems"}});
    // The engine and attribution lines still arrive, since neither needs the amount to be a
    // number.
    EXPECT_EQ(sink.lines.size(), 2u);
    ASSERT_EQ(log.ProblemTexts().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(log.ProblemTexts()[0].rfind("Analytics exception ", 0), 0u);
}

TEST_F(AnalyticsTest, TheGamesEventsLandAsLinesOfTheFileAndAppOpenOnlyOnce) {
    // The process id keeps test processes that run at the same time out of each other's
    // directories.
    const auto dir = std::filesystem::temp_directory_path() / ("tw_analytics_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Preferences::SetDataDirectory(dir.string());
    // Takes off the sink that SetUp installed, so that the events go to the file.
    AnalyticManager::SetSinkForTests(nullptr);
    AnalyticManager::Connect();
    bool opened = false;
    AnalyticManager::FirstOpen(opened);
    // The flag was set by the first call, so this one adds no line.
    AnalyticManager::FirstOpen(opened);
    AnalyticsEvents::Log("ad_complete", {{"placementId", "Revive"}});
    AnalyticsEvents::Log("Tutorial Started");
    // The file is read before Disconnect(), so lines must reach the disk as they are logged.
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_TRUE(opened);
    EXPECT_EQ(
        lines[0],
        Json::parse(R"({"service":"app-open","call":"AppOpen","name":"app_open","value":null,"params":{}})"));
    EXPECT_EQ(lines[1]["call"], "AdComplete");
    EXPECT_EQ(lines[6]["name"], "Tutorial Started");
    for (const Json& l : lines) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : l.items()) keys.push_back(k);
        // The order of the keys is checked as well, not just their presence.
        EXPECT_EQ(keys, (std::vector<std::string>{"service", "call", "name", "value", "params"})) << l.dump();
    }
    AnalyticManager::Disconnect();
    engine::Preferences::SetDataDirectory("");
    std::filesystem::remove_all(dir);
}

// The file on the device is cut at start to its newest whole lines within the cap: a hundred
// nine-byte lines under caps around a line's length.
TEST(AnalyticsFileTest, TrimmingKeepsTheNewestWholeLinesWithinTheCap) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tw_analytics_trim_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Preferences::SetDataDirectory(dir.string());
    const std::string path = AnalyticManager::FilePath();
    std::string all;
    // Padding the number to two digits gives every line the same length, so line n starts at byte
    // 9n.
    for (int i = 0; i < 100; ++i) all += "event-" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\n";
    ASSERT_EQ(all.size(), 900u);
    auto Read = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    struct Case {
        std::uintmax_t cap;
        std::string kept;
    };
    // With a cap of 95 the newest bytes start at 805, inside event-89 (801 to 809); that partial
    // line is dropped and ten whole lines remain from 810. A cap of 899 loses just the first line,
    // and 5 is too small for even one.
    for (const Case& c : {Case{1000, all}, Case{900, all}, Case{899, all.substr(9)},
                          Case{90, all.substr(810)},  // a cut just after a line's end
                          Case{95, all.substr(810)}, Case{9, "event-99\n"}, Case{5, ""}}) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the trim opens the file; truncating restores the full hundred lines for each cap.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << all;
        AnalyticManager::TrimFile(c.cap);
        EXPECT_EQ(Read(), c.kept) << "cap " << c.cap;
    }
    std::filesystem::remove(path);
    AnalyticManager::TrimFile(10);
    EXPECT_FALSE(std::filesystem::exists(path)) << "no file, nothing made";
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // Reset before the directory is deleted, so that later tests do not point at a path that is
    // gone.
    engine::Preferences::SetDataDirectory("");
    std::filesystem::remove_all(dir);
}

}  // namespace
