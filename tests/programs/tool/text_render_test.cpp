// `tumbleway-tool text render`: one label through the game's pipeline into a PNG, as a developer
// runs it; a missing key prints the game's errors and fails.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string out, err;
};

ToolRun RunTool(const std::string& arguments) {
    const std::string errFile =
        (std::filesystem::temp_directory_path() / ("tw-text-render-" + std::to_string(::getpid()) + ".err"))
            .string();
    ToolRun run;
    FILE* pipe =
        popen(("'" TW_TOOL_PROGRAM "' text render " + arguments + " 2>'" + errFile + "'").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    std::filesystem::remove(errFile);
    return run;
}

bool IsPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    return in && std::string(magic + 1, 3) == "PNG";
}

class TextRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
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
        std::string printed;  // the label's final text, as stdout ends with it
    };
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
        const ToolRun run = RunTool(c.arguments + " " + Out(std::string(c.name) + ".png"));
        EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run.err;
        EXPECT_TRUE(IsPng(dir_ / (std::string(c.name) + ".png"))) << c.name;
        if (!c.printed.empty()) {
            EXPECT_EQ(run.out, c.printed) << c.name;
        }
    }
    // Hindi is drawn in the game's rewritten form, Arabic in presentation forms, reordered.
    const ToolRun hindi = RunTool("--lang hi --key UI_Calendar/Day --arg 3 " + Out("h.png"));
    EXPECT_NE(hindi.out, "\xE0\xA4\xA6\xE0\xA4\xBF\xE0\xA4\xA8 3\n")
        << "the i sign rewritten, not the table's text";
    ASSERT_GE(hindi.out.size(), 3u);
    EXPECT_EQ(hindi.out.substr(hindi.out.size() - 3), " 3\n") << hindi.out;
    const ToolRun arabic = RunTool("--lang ar --key UI_Calendar/Day --arg 12 " + Out("a.png"));
    EXPECT_NE(arabic.out.find("\xEF\xBB"), std::string::npos) << arabic.out;  // U+FEC0..: letter forms
    EXPECT_EQ(arabic.out.rfind("12 ", 0), 0u) << "the number reads left to right, first in visual order";
}

TEST_F(TextRenderTest, AMissingKeyPrintsTheGamesErrorsAndFails) {
    const ToolRun run = RunTool("--lang es --key Nowhere/Key " + Out("missing.png"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Language Error:  Language: Spanish ID : Nowhere/Key ID not found"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("info was null"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing.png"));
}

TEST_F(TextRenderTest, CommandLineMistakesAreRefused) {
    for (const std::string& arguments :
         {"--lang xx --text hi " + Out("x.png"), "--lang es --key A --text B " + Out("x.png"),
          "--lang es " + Out("x.png"), std::string("--lang es --text hi")}) {
        EXPECT_EQ(RunTool(arguments).exitCode, 2) << arguments;
    }
}

}  // namespace
