// The developer tool's `save dump` and `save load FILE`, run in-process against a temporary data
// directory (each run a fresh process start).
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <functional>
#include <iostream>
#include <sstream>

#include "platform/json.h"
#include "programs/tool/commands.h"
#include "support/save_store_fixture.h"

namespace {
// The exit code stays 0 unless parsing throws, which is how a command's failure reaches Run.
struct ToolRun {
    int exitCode = 0;
    std::string out, err;
};

// Runs the tool's save commands inside the test process on the fixture's temporary folder, and
// collects what a shell would see: exit code, standard output and standard error.
class SaveToolTest : public FileStoreTest {
protected:
    ToolRun Run(std::vector<std::string> args) {
        Restart();  // each run is a new process
        CLI::App app{"tool", "tumbleway-tool"};
        // The option is bound to this variable by reference and parse fills it in, so it must
        // outlive the parse call.
        std::string dataDir;
        app.add_option("--data-dir", dataDir);
        app.require_subcommand(1);
        AddSaveCommands(app, dataDir);
        // CLI11's vector form takes no program name. For a dump the list is the option, the
        // folder, "save", "dump", and after the reversal "dump" comes first.
        std::vector<std::string> argv = {"--data-dir", dir.path()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::reverse(argv.begin(), argv.end());  // CLI11 takes the vector reversed
        std::ostringstream out, err;
        // Swapping the buffers catches everything written to the two streams, whichever code
        // writes it; the old buffers are kept to be put back below.
        auto* oldOut = std::cout.rdbuf(out.rdbuf());
        auto* oldErr = std::cerr.rdbuf(err.rdbuf());
        ToolRun r;
        try {
            app.parse(argv);
        } catch (const CLI::ParseError& e) {
            // Exit prints the error's message and returns its code, so it has to run while the
            // streams are still redirected or the message would be missing from the result.
            r.exitCode = app.exit(e);
        }
        engine::Preferences::ReleaseDataDirectoryLock();  // the "process" ends
        // Must happen before the function returns: the string streams are destroyed then, and the
        // global streams would be left pointing at dead buffers.
        std::cout.rdbuf(oldOut);
        std::cerr.rdbuf(oldErr);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
};
}  // namespace

namespace {
// Everything in a folder, names and bytes, and when each was last changed.
struct Snapshot {
    // The lists run in parallel: the same index in each belongs to the same file.
    std::vector<std::string> names, bytes;
    std::vector<std::filesystem::file_time_type> times;
    // The times are compared as well, so a file rewritten with the very same bytes still counts as
    // a change.
    bool operator==(const Snapshot&) const = default;
};
Snapshot Take(const std::string& dir) {
    Snapshot s;
    // A missing folder gives the same empty snapshot as an empty one, so a test that cares about
    // the difference must ask whether the folder exists.
    if (!std::filesystem::exists(dir)) return s;
    for (auto& e : std::filesystem::directory_iterator(dir)) s.names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting makes two snapshots of the same folder comparable.
    std::sort(s.names.begin(), s.names.end());
    for (auto& n : s.names) {
        const auto p = std::filesystem::path(dir) / n;
        // A folder is recorded by name and time with a marker for its bytes; what is inside it is
        // not read.
        s.bytes.push_back(std::filesystem::is_regular_file(p) ? ReadFile(p.string()) : "<not a file>");
        s.times.push_back(std::filesystem::last_write_time(p));
    }
    return s;
}

// The blob is JSON stored as a string within JSON, so dump escapes its quotes a second time; pass
// the plain blob here.
std::string StoreFileWithBlob(const std::string& blob) {
    return engine::Json{{"version", 1}, {"values", {{"Slot1", blob}}}}.dump();
}

// A blob the game can load, with its four records in the order in which the store writes them:
// String, Int, Bool, Float. Tests compare it byte for byte with what a dump prints.
const std::string kMine = R"([{"Key":"String","Value":"{\"doc\":\"mine\"}"},)"
                          R"({"Key":"Int","Value":"{\"VersionControl\":0}"},)"
                          R"({"Key":"Bool","Value":"{}"},{"Key":"Float","Value":"{}"}])";
}  // namespace

TEST_F(SaveToolTest, DumpPrintsTheStoredBlobAndChangesNothing) {
    WriteFile(PrefsFile(), StoreFileWithBlob(kMine));
    const Snapshot before = Take(dir.path());
    auto r = Run({"save", "dump"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kMine + "\n");
    EXPECT_EQ(Take(dir.path()), before);
}

TEST_F(SaveToolTest, DumpOfNothingReadableSaysSoAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* says;
        // What standard output must hold exactly. A blob the game would discard is still printed
        // there although the command fails, so its text can be recovered.
        std::string printed;
    };
    // Well-formed JSON with the String record alone; the Int, Bool and Float records are absent.
    const std::string discarded = R"([{"Key":"String","Value":"{}"}])";
    const std::string stale = PrefsFile() + ".tmp-0011223344556677";
    const Case cases[] = {
        {"an empty folder", [] {}, "nothing is stored in", ""},
        {"a corrupt preferences file", [&] { WriteFile(PrefsFile(), "{\"version\":1,\"val"); },
         "nothing readable in", ""},
        {"no blob in the store",
         [&] { WriteFile(PrefsFile(), R"({"version":1,"values":{"WorldSeen_1":1}})"); },
         "it holds no saved game", ""},
        {"a blob the game would discard", [&] { WriteFile(PrefsFile(), StoreFileWithBlob(discarded)); },
         "the stored blob is not one the game can load", discarded + "\n"},
        {"a folder in the store's place", [&] { std::filesystem::create_directories(PrefsFile()); },
         "cannot read it (it is a folder, not a file)", ""},
        {"a stale temporary beside no store",
         [&] {
             WriteFile(stale, "half");
             // Set after the write, which would otherwise renew the time. An hour's age makes the
             // file look left over and not in use, and the snapshot below shows that a dump leaves
             // even that in place.
             std::filesystem::last_write_time(
                 stale, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
         },
         "nothing is stored in", ""},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty folder; one of them puts a folder where the store file
        // belongs, which a later WriteFile could not replace.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        c.make();
        const Snapshot before = Take(dir.path());
        auto r = Run({"save", "dump"});
        EXPECT_EQ(r.exitCode, 1) << c.what;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, c.printed) << c.what;
        EXPECT_EQ(Take(dir.path()), before) << c.what << ": a dump changes nothing";
    }
    // Nor does it create a folder that is not there.
    std::filesystem::remove_all(dir.path());
    EXPECT_EQ(Run({"save", "dump"}).exitCode, 1);
    // Asked directly, because a snapshot could not tell a newly created empty folder from no
    // folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path()));
    std::filesystem::create_directories(dir.path());
}

TEST_F(SaveToolTest, LoadIsRefusedWhileTheGameHoldsTheFolder) {
    WriteFile(dir / "in.json", kMine);
    // Puts a known save in place first. Run releases the folder's lock when it ends, so the child
    // below is able to take it.
    ASSERT_EQ(Run({"save", "load", dir / "in.json"}).exitCode, 0);

    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    // A real second process is needed to stand for the game. The child inherits this process's
    // settings, so the lock call, which names no folder, applies to the data folder already in
    // use.
    pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {  // a running game: holds the lock until killed
        std::string error;
        // Leaving through _exit keeps the child from running the test program's own exit handlers
        // and flushing its copied output.
        if (!engine::Preferences::LockDataDirectory(&error)) ::_exit(1);
        (void)!::write(held[1], "x", 1);
        // A handled signal makes pause return, so the loop goes back to waiting and the lock stays
        // held.
        for (;;) ::pause();
    }
    char c;
    // Blocks until the child has written its byte, which it does only after taking the lock;
    // without this wait the load could run first and succeed.
    ASSERT_EQ(::read(held[0], &c, 1), 1);
    WriteFile(dir / "other.json", kFirstRunBlob);
    // Taken after the input file is written, so that file is part of both snapshots and any
    // difference comes from the commands.
    const Snapshot withInput = Take(dir.path());
    // Both commands run before the child is killed, and their results are checked only afterwards,
    // so a failed expectation cannot leave the child running.
    auto r = Run({"save", "load", dir / "other.json"});
    auto dump = Run({"save", "dump"});
    ::kill(game, SIGKILL);
    ::waitpid(game, nullptr, 0);
    ::close(held[0]);
    ::close(held[1]);

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("the data folder " + dir.path() + " is in use"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(Take(dir.path()), withInput) << "nothing written";
    EXPECT_EQ(dump.exitCode, 0) << "a dump still works beside a running game";
    EXPECT_EQ(dump.out, kMine + "\n");
}

TEST_F(SaveToolTest, LoadRunsLoadAndPrintsTheStoredBlob) {
    // The records come in the order Float, String, Int, Bool and are expected back as String, Int,
    // Bool, Float: loading rewrites the blob in the store's own order instead of copying the file.
    const std::string blob = R"([{"Key":"Float","Value":"{}"},{"Key":"String","Value":"{\"doc\":\"x\"}"},)"
                             R"({"Key":"Int","Value":"{\"VersionControl\":0}"},{"Key":"Bool","Value":"{}"}])";
    WriteFile(dir / "in.json", blob + "\n");
    auto r = Run({"save", "load", dir / "in.json"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string stored = R"([{"Key":"String","Value":"{\"doc\":\"x\"}"},)"
                               R"({"Key":"Int","Value":"{\"VersionControl\":0}"},)"
                               R"({"Key":"Bool","Value":"{}"},{"Key":"Float","Value":"{}"}])";
    EXPECT_EQ(r.out, stored + "\n");
    // A second run starts afresh and reads the folder, which shows that the blob was stored and
    // not merely printed.
    EXPECT_EQ(Run({"save", "dump"}).out, stored + "\n");
}

TEST_F(SaveToolTest, MissingFileIsAClearErrorAndChangesNothing) {
    auto r = Run({"save", "load", dir / "nope.json"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("nope.json: no such file"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
}

TEST_F(SaveToolTest, BadBlobIsRefusedAndNothingSavedIsLost) {
    const std::string good = R"([{"Key":"String","Value":"{\"doc\":\"precious\"}"},)"
                             R"({"Key":"Int","Value":"{\"VersionControl\":0}"},)"
                             R"({"Key":"Bool","Value":"{}"},{"Key":"Float","Value":"{}"}])";
    WriteFile(dir / "good.json", good);
    ASSERT_EQ(Run({"save", "load", dir / "good.json"}).exitCode, 0);

    // The first 30 characters end inside the String record's value, just after the d of "doc", so
    // the text is not even valid JSON.
    WriteFile(dir / "bad.json", good.substr(0, 30));
    auto r = Run({"save", "load", dir / "bad.json"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("bad.json is not a loadable save blob"), std::string::npos) << r.err;
    EXPECT_EQ(Run({"save", "dump"}).out, good + "\n");

    // All four records are present here, but the Int record is empty, so what is refused is the
    // missing VersionControl and not the shape of the blob.
    WriteFile(dir / "old.json", R"([{"Key":"String","Value":"{}"},{"Key":"Int","Value":"{}"},)"
                                R"({"Key":"Bool","Value":"{}"},{"Key":"Float","Value":"{}"}])");
    r = Run({"save", "load", dir / "old.json"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("VersionControl"), std::string::npos) << r.err;
    EXPECT_EQ(Run({"save", "dump"}).out, good + "\n");

    WriteFile(dir / "empty.json", "");
    EXPECT_NE(Run({"save", "load", dir / "empty.json"}).exitCode, 0);
    EXPECT_NE(Run({"save", "load", dir.path()}).exitCode, 0) << "a folder is not a file";
}

TEST_F(SaveToolTest, LoadKeepsTheBlobItReplaces) {
    const std::string a = R"([{"Key":"String","Value":"{\"doc\":\"a\"}"},)"
                          R"({"Key":"Int","Value":"{\"VersionControl\":0}"},)"
                          R"({"Key":"Bool","Value":"{}"},{"Key":"Float","Value":"{}"}])";
    WriteFile(dir / "a.json", a);
    Run({"save", "load", dir / "a.json"});
    WriteFile(dir / "b.json", kFirstRunBlob);
    auto r = Run({"save", "load", dir / "b.json"});
    EXPECT_EQ(r.exitCode, 0);
    std::string kept;
    for (auto& f : dir.Files())
        if (f.rfind("Slot1.previous-", 0) == 0) kept = f;
    ASSERT_FALSE(kept.empty()) << r.err;
    // The replaced blob is kept bare, without the JSON of the preferences file around it, so it
    // can be given to the load command again.
    EXPECT_EQ(ReadFile(dir / kept), a);
}

TEST_F(SaveToolTest, LoadOverAnUnreadableStoreIsRefused) {
    std::filesystem::create_directories(PrefsFile());
    // A file inside makes any loss visible: had the load removed or replaced the folder, this text
    // would be gone.
    WriteFile(dir / "preferences.json/inside", "the player's things");
    WriteFile(dir / "in.json", kMine);
    auto r = Run({"save", "load", dir / "in.json"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot read it (it is a folder, not a file); the store was not changed"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(ReadFile(dir / "preferences.json/inside"), "the player's things");
    // Nor may the folder be moved aside as corrupt: a store that cannot be read is left where it
    // is.
    EXPECT_TRUE(dir.FilesStartingWith("preferences.corrupt").empty());
}
