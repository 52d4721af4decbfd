// The game program's view of the run's screens, as a tester sees it: the trace names each view as
// it opens and closes and each analytics event with its parameters, the report lists the open
// views with their labels and the balances, and a malformed video option stops the start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/json.h"
#include "support/command_run.h"

namespace {

// The program path is a string literal set by the build and joined to the quotes around it, so a
// path with spaces stays one shell word. The arguments go to the shell as they are: callers quote
// their own paths.
CommandRun Program(const std::string& arguments) {
    return RunCommand("'" TW_GAME_PROGRAM "' " + arguments);
}

// Gives each test a folder of its own for the input script, the trace, the report and the game's
// data. A test writes the script, runs the program to its end, and only then reads the trace and
// report back.
class RunScreensProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart, and the test name keeps
        // the tests of one process apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("tw-screens-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run may have this very name; an
        // old trace in it must not be read as a new one.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed clean-up cannot turn a
        // passed test into a failed one.
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // The temporary stream is closed at the end of the statement, so the whole text is in the file
    // before the program starts.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }
    std::vector<engine::Json> Trace() const {
        std::vector<engine::Json> lines;
        std::ifstream in(dir_ / "trace.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(engine::Json::parse(line));
        return lines;
    }
    engine::Json Report() const {
        std::ifstream in(dir_ / "report.json");
        return engine::Json::parse(in);
    }
    // The file names here must stay the same as those in Trace and Report, which read the
    // program's output back from this folder.
    std::string Headless(int frames) const {
        return "--headless --frames " + std::to_string(frames) + " --input '" + Path("input.txt") +
               "' --trace '" + Path("trace.jsonl") + "' --report '" + Path("report.json") + "' --data-dir '" +
               Path("data") + "'";
    }
    // One frame on the test's own data folder: the player's default folder may be held by a game
    // someone is playing on this machine, which refuses a second copy (exit 1).
    std::string OneFrame(const std::string& more) const {
        return "--headless --frames 1 --data-dir '" + Path("data") + "' " + more;
    }

private:
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(RunScreensProgram, TheTraceNamesEveryViewAsItOpensAndClosesInOrder) {
    // The last press comes at 2100 of 2400 frames, which leaves 300 frames for the return to the
    // title that the report is checked for below.
    Write("input.txt",
          "420 press play\n600 press pause\n660 press resume\n800 key h\n840 press revive-video\n"
          "1300 key h\n2100 press gameover-continue\n");
    ASSERT_EQ(Program(Headless(2400)).exitCode, 0);
    // Views and analytics go into separate lists, so the order within each kind is checked but not
    // how the two kinds interleave.
    std::vector<std::string> views, analytics;
    for (const engine::Json& line : Trace()) {
        if (line["kind"] == "view")
            views.push_back(line["name"].get<std::string>() + " " + line["state"].get<std::string>());
        if (line["kind"] == "analytics") {
            analytics.push_back(line["name"]);
            EXPECT_TRUE(line["parameters"].is_object());
        }
    }
    // The whole list is compared, so an extra or missing line fails too. The revive view opens
    // twice: it closes after the video revive, and the second time it closes only once the game
    // over view is open.
    EXPECT_EQ(views, (std::vector<std::string>{"UIGameplayScreen open", "UIGamePausedScreen open",
                                               "UIGamePausedScreen close", "UIGameReviveScreen open",
                                               "UIGameReviveScreen close", "UIGameReviveScreen open",
                                               "UIGameOverScreen open", "UIGameReviveScreen close"}));
    EXPECT_EQ(analytics, (std::vector<std::string>{"System_Language_Set", "tappedRewardedAdButton",
                                                   "ad_offer", "receivedRewardAfterAd", "ad_complete",
                                                   "Player Death", "game_over"}));
    const engine::Json report = Report();
    EXPECT_EQ(report["scene"], "Title");
    EXPECT_EQ(report["revives"], 1);
    EXPECT_EQ(report["gemBalance"], 15) << "a new player's gems: the video paid for the revive";
    // A new player's meter holds the run's tokens (too few for a pet).
    EXPECT_EQ(report["tokenBalance"], report["tokens"]);
}

TEST_F(RunScreensProgram, TheReportListsTheOpenViewsWithTheirLabels) {
    Write("input.txt", "420 press play\n600 press pause\n");
    // Stopping 40 frames after the pause at 600, with no resume in the script, leaves both views
    // open when the report is written.
    ASSERT_EQ(Program(Headless(640)).exitCode, 0);
    const engine::Json views = Report()["views"];
    ASSERT_EQ(views.size(), 2u) << views.dump();
    EXPECT_EQ(views[0]["name"], "UIGameplayScreen");
    EXPECT_TRUE(views[0]["labels"]["_scoreText"]["text"].is_string());
    EXPECT_EQ(views[1]["name"], "UIGamePausedScreen");
    const engine::Json& labels = views[1]["labels"];
    // The two labels are compared with each other, since the score itself depends on how the run
    // went.
    EXPECT_EQ(labels["scoreText"]["text"], views[0]["labels"]["_scoreText"]["text"]);
    EXPECT_EQ(labels["gemsText"]["text"], "+0");
    EXPECT_EQ(labels["bestScoreText"]["key"], "UIGameOverScreen/NewBestScore") << "a first run is a best";
    EXPECT_EQ(labels["bestScoreText"]["arguments"], engine::Json::array());
    // A label set to plain text carries no key, unlike the best score label above, which has a key
    // and an empty argument list.
    EXPECT_FALSE(labels["scoreText"].contains("key"));
}

TEST_F(RunScreensProgram, AMalformedVideoOptionStopsTheStartWithItsName) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    for (const Case& c :
         {Case{"--ad-ready-after soon", "--ad-ready-after: expected seconds"},
          Case{"--ad-outcome maybe", "--ad-outcome: expected finish, skip or fail, not 'maybe'"},
          Case{"--ad-length -2", "--ad-length: expected seconds above 0"}}) {
        const CommandRun run = Program(OneFrame(c.arguments));
        // Exit code 2 tells a bad option from a data folder in use, which ends with 1.
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    // The same three options with well-formed values start normally, so the refusals above come
    // from the values and not from the options.
    const CommandRun fine = Program(OneFrame("--ad-ready-after never --ad-outcome fail --ad-length 0.5"));
    EXPECT_EQ(fine.exitCode, 0) << fine.output;
}
