// The developer tool's `save dump` and `save load FILE` (programs/tool/save_commands.cpp, built in
// here so that the commands run against a temporary data directory).
#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>

#include "programs/tool/save_commands.cpp"  // NOLINT: the command code itself
#include "support/save_store_fixture.h"

namespace {
// What one run leaves behind. exitCode stays 0 unless parsing throws a CLI::ParseError; out and
// err hold what was written to std::cout and std::cerr during the run.
struct ToolRun {
    int exitCode = 0;
    std::string out, err;
};

class SaveToolTest : public FileStoreTest {
protected:
    // Runs one command line in this process: builds a fresh CLI app, points it at the fixture's
    // temporary directory, and swaps the stream buffers so the printed text can be compared.
    ToolRun Run(std::vector<std::string> args) {
        Restart();  // each run is a new process
        CLI::App app{"tool", "tumbleway-tool"};
        std::string dataDir;
        app.add_option("--data-dir", dataDir);
        app.require_subcommand(1);
        AddSaveCommands(app, dataDir);
        // The option belongs to the top-level app, so it goes before the subcommand words.
        // {"save", "dump"} becomes --data-dir, the path, save, dump, and is then reversed as a
        // whole.
        std::vector<std::string> argv = {"--data-dir", dir.path()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::reverse(argv.begin(), argv.end());  // CLI11 takes the vector reversed
        std::ostringstream out, err;
        // CLI11 runs command callbacks inside parse(), so the buffers have to be swapped before
        // that call.
        auto* oldOut = std::cout.rdbuf(out.rdbuf());
        auto* oldErr = std::cerr.rdbuf(err.rdbuf());
        ToolRun r;
        try {
            app.parse(argv);
        } catch (const CLI::ParseError& e) {
            // exit() prints the error text as well as returning the code, so it has to run while
            // the streams are still redirected.
            r.exitCode = app.exit(e);
        }
        // The old buffers go back before out and err are destroyed; otherwise std::cout and
        // std::cerr would point at dead buffers.
        std::cout.rdbuf(oldOut);
        std::cerr.rdbuf(oldErr);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
};
}  // namespace

TEST_F(SaveToolTest, DumpPrintsTheStoredBlobAfterTheFirstUseLoad) {
    auto r = Run({"save", "dump"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, kFirstRunBlob + "\n");
    EXPECT_TRUE(std::filesystem::exists(PrefsFile()));
}

TEST_F(SaveToolTest, LoadRunsLoadAndPrintsTheStoredBlob) {
    // The records are in the order Float, String, Int, Bool, while the expected output starts with
    // String and ends with Float. The output therefore shows the blob as saved after loading, not
    // an echo of the file.
    const std::string blob = R"([{"Key":"Float","Value":"{}"},{"Key":"String","Value":"{\"doc\":\"x\"}"},)"
                             R"({"Key":"Int","Value":"{\"VersionControl\":0}"},{"Key":"Bool","Value":"{}"}])";
    WriteFile(dir / "in.json", blob + "\n");
    auto r = Run({"save", "load", dir / "in.json"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string stored = R"([{"Key":"String","Value":"{\"doc\":\"x\"}"},)"
                               R"({"Key":"Int","Value":"{\"VersionControl\":0}"},)"
                               R"({"Key":"Bool","Value":"{}"},{"Key":"Float","Value":"{}"}])";
    EXPECT_EQ(r.out, stored + "\n");
    // A second run starts from a restarted store, so this shows the blob was really saved.
    EXPECT_EQ(Run({"save", "dump"}).out, stored + "\n");
}

TEST_F(SaveToolTest, MissingFileIsAClearErrorAndChangesNothing) {
    Run({"save", "dump"});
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

    // Thirty characters end inside the first record's Value string, just after the d of doc, so
    // the JSON is cut off.
    WriteFile(dir / "bad.json", good.substr(0, 30));
    auto r = Run({"save", "load", dir / "bad.json"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("bad.json is not a loadable save blob"), std::string::npos) << r.err;
    EXPECT_EQ(Run({"save", "dump"}).out, good + "\n");

    // This one is well-formed JSON with all four records, but its Int record has no
    // VersionControl, and the error has to say so.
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
    // The kept file is found by its prefix alone; if several match, the last one listed is used.
    // Its content must equal the first blob exactly, without the newline that dump adds.
    for (auto& f : dir.Files())
        if (f.rfind("Slot1.previous-", 0) == 0) kept = f;
    ASSERT_FALSE(kept.empty()) << r.err;
    EXPECT_EQ(ReadFile(dir / kept), a);
}
