// `tumbleway-tool text render`: one label through the game's pipeline into a PNG, as a developer
// runs it; a missing key prints the game's errors and fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/command_run.h"

namespace {

// The tool's stdout (the shaped text) and its stderr apart.
CommandRun RunTool(const std::string& arguments) {
    return RunCommand("'" TW_TOOL_PROGRAM "' text render " + arguments, true);
}

// Looks at the signature only: byte 0 is skipped and bytes 1 to 3 must spell PNG. A missing file,
// or one shorter than 8 bytes, fails the read and gives false.
bool IsPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    return in && std::string(magic + 1, 3) == "PNG";
}

class TextRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory. Tests within one process share the name, so TearDown has to empty it.
        dir_ = std::filesystem::temp_directory_path() / ("tw-text-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Out(const std::string& name) const { return "--out '" + (dir_ / name).string() + "'"; }
    std::filesystem::path dir_;
};

TEST_F(TextRenderTest, PrintsTheFinalTextAndDrawsIt) {
    struct Case {
        const char* name;
        std::string arguments;
        // Empty means the text is not compared in the loop; the Hindi and Arabic text is checked
        // after it.
        std::string printed;  // the label's final text, as stdout ends with it
    };
    // The first expected text is split into two literals because a hex escape takes in every hex
    // digit after it: written together, the letter a would become part of \xAD. The names must
    // differ, since each is also the PNG's file name and an earlier case's picture would pass for
    // a later one.
    const Case cases[] = {
        {"placeholder", "--lang es --key UI_Calendar/Day --arg 3",
         "D\xC3\xAD"
         "a 3\n"},
        {"line_break", "--lang es --key Tutorial/Jump", "Desliza arriba\npara saltar\n"},
        {"literal", "--lang ru --text 'Best {0}'", "Best {0}\n"},
        {"member_name", "--lang EnglishUSA --key UITitleScreen/Play --material 'NotoSans Outline'", "Play\n"},
        {"hindi", "--lang hi --key UITitleScreen/Play --material Shadow", ""},
        {"arabic", "--lang ar --key UI_Calendar/Day --arg 12", ""},
    };
    for (const Case& c : cases) {
        const CommandRun run = RunTool(c.arguments + " " + Out(std::string(c.name) + ".png"));
        EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run.error;
        EXPECT_TRUE(IsPng(dir_ / (std::string(c.name) + ".png"))) << c.name;
        if (!c.printed.empty()) {
            EXPECT_EQ(run.output, c.printed) << c.name;
        }
    }
    // Hindi is drawn in the game's rewritten form, Arabic in presentation forms, reordered.
    const CommandRun hindi = RunTool("--lang hi --key UI_Calendar/Day --arg 3 " + Out("h.png"));
    EXPECT_NE(hindi.output, "\xE0\xA4\xA6\xE0\xA4\xBF\xE0\xA4\xA8 3\n")
        << "the i sign rewritten, not the table's text";
    // Stops the test on short output: with 2 bytes, size() - 3 would wrap to a huge position and
    // substr would throw.
    ASSERT_GE(hindi.output.size(), 3u);
    EXPECT_EQ(hindi.output.substr(hindi.output.size() - 3), " 3\n") << hindi.output;
    const CommandRun arabic = RunTool("--lang ar --key UI_Calendar/Day --arg 12 " + Out("a.png"));
    EXPECT_NE(arabic.output.find("\xEF\xBB"), std::string::npos) << arabic.output;  // U+FEC0..: letter forms
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(arabic.output.rfind("12 ", 0), 0u) << "the number reads left to right, first in visual order";
}

TEST_F(TextRenderTest, AMissingKeyPrintsTheGamesErrorsAndFails) {
    // A well-formed command whose key does not exist exits with 1; the command line mistakes in
    // the next test exit with 2.
    const CommandRun run = RunTool("--lang es --key Nowhere/Key " + Out("missing.png"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.error.find("Language Error:  Language: Spanish ID : Nowhere/Key ID not found"),
              std::string::npos)
        << run.error;
    EXPECT_NE(run.error.find("info was null"), std::string::npos) << run.error;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing.png"));
}

TEST_F(TextRenderTest, CommandLineMistakesAreRefused) {
    // In order: an unknown language, a key and a text together, neither of them, and no output
    // file. The last element is wrapped in std::string because all elements of a braced list in a
    // range for must have one type.
    for (const std::string& arguments :
         {"--lang xx --text hi " + Out("x.png"), "--lang es --key A --text B " + Out("x.png"),
          "--lang es " + Out("x.png"), std::string("--lang es --text hi")}) {
        EXPECT_EQ(RunTool(arguments).exitCode, 2) << arguments;
    }
}

}  // namespace
