// The tool's side of the run's screens: `gameover count` runs the real count at a chosen frame
// rate, and `content check` refuses view templates by file, field and problem.
#include <gtest/gtest.h>

#include <string>

#include "support/command_run.h"
#include "support/content_copy.h"

namespace {
// Only the output is kept, so a failing command shows up here as text that does not match. The
// inner quotes keep a program path with spaces in one piece for the shell.
std::string Count(const std::string& arguments) {
    return RunCommand("'" TW_TOOL_PROGRAM "' gameover count " + arguments).output;
}
}  // namespace

TEST(GameOverCountTool, PrintsTheBonusAndTheCountsLengthAtAnyFrameRate) {
    const std::string table = " --table 100:1,500:5,1000:10";
    // The same score at 60 and at 20 frames a second must print the same line: the count's length
    // may not depend on the size of the frame step.
    EXPECT_EQ(Count("--score 50000" + table + " --fps 60"), "{\"bonus\":505,\"seconds\":2}\n");
    EXPECT_EQ(Count("--score 50000" + table + " --fps 20"), "{\"bonus\":505,\"seconds\":2}\n");
    EXPECT_EQ(Count("--score 1250" + table), "{\"bonus\":17,\"seconds\":2}\n");
    EXPECT_EQ(Count("--score 499" + table), "{\"bonus\":0,\"seconds\":1}\n");
    // The pack's own table: rows of 1,000 to 40,000.
    EXPECT_EQ(Count("--score 50000"), "{\"bonus\":40,\"seconds\":2}\n");
    // A table of one row still prints a result, with the complaint beside it, so both are searched
    // for instead of comparing the whole output.
    const std::string shortTable = Count("--score 700 --table 100:3");
    EXPECT_NE(shortTable.find("{\"bonus\":0,\"seconds\":1}"), std::string::npos) << shortTable;
    EXPECT_NE(shortTable.find("bonus table needs two rows"), std::string::npos) << shortTable;
    const CommandRun bad = RunCommand("'" TW_TOOL_PROGRAM "' gameover count --score 10 --table 100:x");
    EXPECT_EQ(bad.exitCode, 2) << "a value that cannot mean what it says";
    EXPECT_NE(bad.output.find("expected rows SCORE:GEMS of whole numbers, not '100:x'"), std::string::npos)
        << bad.output;
}

TEST(ContentCheckViews, TemplatesWithUnknownOrRepeatedControlsAreRefused) {
    ContentCopy copy;
    copy.Edit("ui/views/pause_popup.json", [](engine::Json& j) {
        // These must be references: a copy of the array or of a button would take the edit and
        // leave the template unchanged.
        auto& buttons = j["root"]["children"][0]["children"];
        for (auto& b : buttons) {
            // Both buttons get the same unknown id, so one edit gives two different problems. The
            // first of them in the array, child 5, is reported as unknown and the second, child 6,
            // as a duplicate only, which is why the total below is 2 and not 3.
            if (b["name"] == "ResumeButton") b["control"] = "resme";
            if (b["name"] == "HomeButton") b["control"] = "resme";
        }
    });
    const CommandRun check =
        RunCommand("TW_CONTENT_DIR='" + copy.dir().string() + "' '" TW_TOOL_PROGRAM "' content check");
    const std::string& out = check.output;
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_NE(
        out.find(
            "ui/views/pause_popup.json: root.children[0].children[6].control: duplicate control id 'resme'"),
        std::string::npos)
        << out;
    EXPECT_NE(
        out.find(
            "ui/views/pause_popup.json: root.children[0].children[5].control: unknown control id 'resme' "
            "for UIGamePausedScreen"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("content check failed (interface views): 2 problems"), std::string::npos) << out;
}
