// The built game and tool as a player's machine runs them: one game per data folder, quitting on
// SIGTERM and SIGINT, output that cannot be written, command lines that cannot mean what they say.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/json.h"
#include "programs/child_process.h"
#include "programs/stored_progress.h"

namespace {

// Both paths come from the build as macros, so the tests run the programs of this build.
const std::string kGame = TW_GAME_PROGRAM;
const std::string kTool = TW_TOOL_PROGRAM;

// Waits until `path` holds at least `bytes` bytes (the trace of a game that is running).
bool WaitForFile(const std::string& path, size_t bytes,
                 std::chrono::seconds timeout = std::chrono::seconds(60)) {
    // A steady clock keeps the deadline right when the system time is changed during the wait.
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) >= bytes) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// A game that plays on its own until it is told to stop.
std::vector<std::string> EndlessGame(const std::string& dataDir, std::vector<std::string> more = {}) {
    // 1e9 is the largest --seconds the game accepts, so the run ends by a signal and not by its
    // own limit.
    std::vector<std::string> args = {"--headless", "--autoplay", "--seconds", "1e9", "--data-dir", dataDir};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Each test gets a new fixture and so two new folders, but the runs inside one test share `data`,
// and a later run starts from the save an earlier one left.
class GameProcessTest : public ::testing::Test {
protected:
    // Kept apart from `data`, so that logs and reports never lie among the saved files.
    TempDir out;  // outputs and logs
    TempDir data;
};

}  // namespace

// The order matters: make a save, hold the folder with a running game, try the others against it,
// then stop the first game and compare its save with the one from before.
TEST_F(GameProcessTest, ASecondGameOnTheSameFolderRefusesAndNothingIsLost) {
    // A slow bot loses its first run well within the minute, so the save holds a finished play.
    ASSERT_EQ(RunProgram(kGame,
                         {"--headless", "--autoplay", "--bot-reaction", "2000", "--seconds", "60",
                          "--data-dir", data.path()},
                         out.path())
                  .exitCode,
              0);
    // Taken before any contest for the folder, as the floor for the comparisons at the end.
    const StoredProgress before = ReadStoredProgress(data.path());
    ASSERT_EQ(before.problem, "");
    // With no finished play the later checks would compare zeroes and could not show a loss.
    ASSERT_GT(before.lifetime.PlayTimes, 0);

    // This object lives to the end of the test, so its destructor stops the endless game if an
    // assertion returns early.
    ChildProcess first(kGame, EndlessGame(data.path(), {"--trace", out / "first.jsonl"}), out.path(),
                       "first");
    // The trace grows only once the game is running; starting the second game sooner could let it
    // take the folder first.
    ASSERT_TRUE(WaitForFile(out / "first.jsonl", 4096)) << first.err();

    // It has its own report and trace names, so a file found under them can come from no other
    // run.
    const Finished second =
        RunProgram(kGame,
                   {"--headless", "--autoplay", "--frames", "600", "--data-dir", data.path(), "--report",
                    out / "second.json", "--trace", out / "second.jsonl"},
                   out.path());
    // Exit 1 is a refusal at run time; a bad command line gives 2.
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("the data folder " + data.path() + " is in use by another running Tumbleway"),
              std::string::npos)
        << second.err;
    EXPECT_FALSE(std::filesystem::exists(out / "second.json")) << "the second game writes nothing";
    EXPECT_FALSE(std::filesystem::exists(out / "second.jsonl"));

    // Nor can the tool load a blob under the running game (its next autosave would undo it).
    WriteFile(out / "blob.json", kFirstRunBlob);
    // Every RunProgram call here truncates the same run.out and run.err, but the text was already
    // read into the returned Finished, so `second` keeps its own output.
    const Finished load =
        RunProgram(kTool, {"save", "load", out / "blob.json", "--data-dir", data.path()}, out.path());
    EXPECT_EQ(load.exitCode, 1);
    EXPECT_NE(load.err.find("is in use"), std::string::npos) << load.err;
    // A dump does not change the folder, so it has to work while the load above is turned away.
    const Finished dump = RunProgram(kTool, {"save", "dump", "--data-dir", data.path()}, out.path());
    EXPECT_EQ(dump.exitCode, 0) << "reading beside a running game is fine: " << dump.err;

    // SIGTERM lets the game save and leave by itself, which a SIGKILL would not.
    first.Signal(SIGTERM);
    ASSERT_TRUE(first.Wait());
    EXPECT_EQ(first.exitCode(), 0) << first.err();
    // Read after Wait, when the first game can no longer write.
    const StoredProgress after = ReadStoredProgress(data.path());
    EXPECT_EQ(after.problem, "");
    // At least, not equal, because the first game went on playing after `before` was read.
    EXPECT_GE(after.gems, before.gems);
    EXPECT_GE(after.lifetime.PlayTimes, before.lifetime.PlayTimes);
    EXPECT_GE(after.lifetime.DistanceTravelled, before.lifetime.DistanceTravelled);
    EXPECT_TRUE(after.keptCopies.empty());
}

TEST_F(GameProcessTest, AFolderThatCannotTakeALockIsStillPlayed) {
    // A folder stands where the lock file belongs, so opening it for writing fails even for root,
    // whom missing permissions would not stop.
    std::filesystem::create_directories(data / "preferences.lock");
    const Finished run = RunProgram(
        kGame, {"--headless", "--autoplay", "--seconds", "30", "--data-dir", data.path()}, out.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The failed lock is reported on stderr while the exit code stays 0.
    EXPECT_NE(run.err.find("Data folder not locked: cannot open the lock file"), std::string::npos)
        << run.err;
    EXPECT_EQ(ReadStoredProgress(data.path()).problem, "") << "and saved";
}

TEST_F(GameProcessTest, SigtermAndSigintSaveAndExitCleanly) {
    // Both signals use the same data folder, so the SIGINT round also has to load what the SIGTERM
    // round saved.
    for (int signal : {SIGTERM, SIGINT}) {
        // On Linux this gives signal15 and signal2. Separate names keep the second round from
        // passing on files of the first.
        const std::string name = "signal" + std::to_string(signal);
        ChildProcess game(kGame,
                          EndlessGame(data.path(), {"--trace", out / (name + ".jsonl"), "--report",
                                                    out / (name + ".json")}),
                          out.path(), name);
        // The signal must find a game in full play; one sent during the start could arrive before
        // the game is ready to handle it.
        ASSERT_TRUE(WaitForFile(out / (name + ".jsonl"), 20000)) << game.err();
        game.Signal(signal);
        ASSERT_TRUE(game.Wait());
        // A game that did not handle the signal would be ended by it, and exitCode() would be -1
        // with termSignal() naming the signal.
        EXPECT_EQ(game.exitCode(), 0) << "signal " << signal << " ended it at once: " << game.termSignal();
        // accept only tests that the text parses, without throwing, so half a report or an empty
        // file fails here.
        EXPECT_TRUE(engine::Json::accept(ReadFile(out / (name + ".json")))) << "the report is written";
        const std::string trace = ReadFile(out / (name + ".jsonl"));
        EXPECT_NE(trace.find("Quitting on signal " + std::to_string(signal)), std::string::npos);
        // The wait above saw at least 20000 bytes, so the trace is not empty and back() has a
        // character to return.
        EXPECT_EQ(trace.back(), '\n') << "the trace ends on a whole line";

        const StoredProgress stored = ReadStoredProgress(data.path());
        EXPECT_EQ(stored.problem, "");
        // A stored gemsCollected of 4, for example, asks for at least 19 gems; a save that held
        // the count without the gems would fall short.
        EXPECT_GE(stored.gems, 15 + stored.lifetime.gemsCollected) << "no gem of a finished run is missing";
    }
}

TEST_F(GameProcessTest, AReportOrTraceThatCannotBeWrittenExitsOne) {
    struct Case {
        std::string option, path, says;
    };
    // Opening a folder for writing fails. The folder `missing` is never made, so a file inside it
    // cannot be opened either.
    std::filesystem::create_directories(out / "a-folder");
    // Two stages of failure: /dev/full opens but refuses the data with a full-disk error, while
    // the last two paths already fail on opening.
    const Case cases[] = {
        {"--report", "/dev/full",
         "the report cannot be written: cannot write /dev/full: No space left on device"},
        {"--trace", "/dev/full",
         "the trace cannot be written: cannot write /dev/full: No space left on device"},
        {"--report", out / "missing/r.json",
         "the report cannot be written: cannot open " + out / "missing/r.json"},
        {"--trace", out / "a-folder", "the trace cannot be written: cannot open " + out / "a-folder"},
    };
    // 120 frames end by themselves, so the exit code tells of the output and not of a stopped
    // game.
    for (const Case& c : cases) {
        const Finished run =
            RunProgram(kGame, {"--headless", "--frames", "120", "--data-dir", data.path(), c.option, c.path},
                       out.path());
        EXPECT_EQ(run.exitCode, 1) << c.option << " " << c.path;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    // The same command with a path that can be written exits 0, which ties the 1 above to the
    // path.
    const Finished fine = RunProgram(
        kGame, {"--headless", "--frames", "120", "--data-dir", data.path(), "--report", out / "r.json"},
        out.path());
    EXPECT_EQ(fine.exitCode, 0) << fine.err;
    EXPECT_TRUE(engine::Json::accept(ReadFile(out / "r.json")));
}

// Wrong command lines exit 2, before anything is written, in the game and the tool alike.
TEST_F(GameProcessTest, CommandLineValuesThatCannotMeanWhatTheySayExitTwo) {
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::string says;
    };
    // Only named here, never created, so its existence after a run proves that the run wrote
    // something.
    const std::string folder = data / "never-made";
    // Gives --data-dir a path that exists but is a file.
    WriteFile(data / "a-file", "x");
    // Several values lie just past a limit: 18446744073709551616 is 2^64, one more than a 64-bit
    // seed can hold. `says` is searched for inside stderr, so a part of the message is enough.
    const Case cases[] = {
        {kGame, {"--seed", "-1"}, "--seed: must be a whole number from 0 to 18446744073709551615, not -1"},
        {kGame, {"--seed", "18446744073709551616"}, "--seed: must be a whole number"},
        {kGame, {"--seed", "1e3"}, "--seed: must be a whole number"},
        {kGame, {"--data-dir", ""}, "the folder name is empty"},
        {kGame, {"--data-dir", data / "a-file"}, "not a folder: " + data / "a-file"},
        {kGame, {"--seconds", "nan"}, "--seconds: must be a number above 0 up to 1e+09, not nan"},
        {kGame, {"--seconds", "inf"}, "--seconds: must be a number above 0"},
        {kGame, {"--seconds", "0"}, "--seconds: must be a number above 0"},
        {kGame, {"--seconds", "-3"}, "--seconds: must be a number above 0"},
        {kGame, {"--frames", "0"}, "--frames: must be a whole number from 1 on, not 0"},
        {kGame, {"--frames", "1.5"}, "--frames: must be a whole number"},
        {kGame, {"--frames", "99999999999999999999"}, "--frames: must be a whole number"},
        {kGame, {"--bot-reaction", "nan"}, "bot-reaction"},
        {kGame, {"--no-such-option"}, "no-such-option"},
        {kTool,
         {"level", "generate", "--world", "1", "--recent", "nan"},
         "--recent: must be a number from 0"},
        {kTool,
         {"level", "generate", "--world", "1", "--recent", "300,1e38"},
         "--recent: must be a number from 0"},
        {kTool, {"level", "generate", "--world", "1", "--recent", "-5"}, "--recent: must be a number from 0"},
        {kTool, {"save", "dump", "--data-dir", ""}, "the folder name is empty"},
        {kTool, {}, "A subcommand is required"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // One headless frame keeps the run short should the game accept the value after all, and
        // `folder` would then show what it wrote.
        if (c.program == kGame)
            args.insert(args.end(), {"--headless", "--frames", "1", "--data-dir", folder});
        // The option under test comes last when it repeats one of the defaults above.
        if (c.program == kGame && c.args.size() == 2 &&
            (c.args[0] == "--frames" || c.args[0] == "--data-dir")) {
            // Rebuilt without the default that the case replaces: {"--frames", "0"} becomes
            // --headless --data-dir <folder> --frames 0, so the option is given once and the
            // message is about its value.
            args = {"--headless", "--data-dir", folder};
            if (c.args[0] == "--data-dir") args = {"--headless", "--frames", "1"};
            args.insert(args.end(), c.args.begin(), c.args.end());
        }
        const Finished run = RunProgram(c.program, args, out.path());
        std::string shown;
        for (auto& a : c.args) shown += a + " ";
        EXPECT_EQ(run.exitCode, 2) << shown << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << shown << run.err;
        // Checked after every case, because they share the folder and the message then names the
        // first case that made it.
        EXPECT_FALSE(std::filesystem::exists(folder)) << shown << ": nothing is written";
    }
    // The limits themselves are fine.
    EXPECT_EQ(
        RunProgram(kGame,
                   {"--headless", "--frames", "1", "--seed", "18446744073709551615", "--data-dir", folder},
                   out.path())
            .exitCode,
        0);
    // The 0 in the list is the lowest distance allowed, next to the -5 refused above.
    const Finished level = RunProgram(
        kTool, {"level", "generate", "--world", "1", "--level", "3", "--recent", "300,450,0"}, out.path());
    EXPECT_EQ(level.exitCode, 0) << level.err;
}

TEST_F(GameProcessTest, RecentRunsTooFarToCountInAnIntGiveTheLevelOfAFarRunner) {
    // 200 000 runs of the farthest distance reach more level blocks than an int holds; before, the
    // cast wrapped to a negative reach and the level came with the beginners' help.
    std::string farthest = "1e6";
    // One list is 99,999 characters, under the 128 KiB Linux allows for a single argument. All 200
    // 000 runs in one list would be 799,999 characters and the tool could not be started, hence
    // eight options.
    for (int i = 1; i < 25000; ++i) farthest += ",1e6";
    std::vector<std::string> far = {"level", "generate", "--world", "1", "--level", "3"};
    for (int i = 0; i < 8; ++i) far.insert(far.end(), {"--recent", farthest});
    const Finished huge = RunProgram(kTool, far, out.path());
    // Three runs of the same distance stay far from the int limit and give the reference level.
    const Finished three = RunProgram(
        kTool, {"level", "generate", "--world", "1", "--level", "3", "--recent", "1e6,1e6,1e6"}, out.path());
    ASSERT_EQ(huge.exitCode, 0) << huge.err;
    ASSERT_EQ(three.exitCode, 0) << three.err;
    // Both lists hold nothing but runs of 1e6, so the number of runs must not change the
    // description.
    EXPECT_EQ(engine::Json::parse(huge.out)["description"], engine::Json::parse(three.out)["description"]);
}
