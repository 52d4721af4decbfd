/*
 * Checks how a line of mixed scripts is cut into runs that each carry one script. The tests look
 * at run boundaries, at spaces, digits and punctuation, and at malformed bytes, and they join the
 * runs again to show that no byte is lost or moved. The form that fills a caller's vector is held
 * to the result of the form that returns a new one.
 */
#include "backends/desktop/script_runs.h"

#include <gtest/gtest.h>

namespace engine::desktop {
namespace {

std::string Join(const std::vector<ScriptRun>& runs) {
    std::string s;
    for (const ScriptRun& r : runs) s += r.text;
    return s;
}

TEST(ScriptRuns, SplitsMixedTextKeepingSpacesWithThePhrase) {
    const std::string text = "Go नमस्ते दुनिया 3 வணக்கம்!";
    const auto runs = SplitScriptRuns(text);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].script, Script::Latin);
    EXPECT_EQ(runs[0].text, "Go ");
    EXPECT_EQ(runs[1].script, Script::Devanagari);
    EXPECT_EQ(runs[1].text, "नमस्ते दुनिया ");
    EXPECT_EQ(runs[2].script, Script::Latin);
    EXPECT_EQ(runs[2].text, "3 ");
    EXPECT_EQ(runs[3].script, Script::Tamil);
    EXPECT_EQ(runs[3].text, "வணக்கம்");
    EXPECT_EQ(runs[4].script, Script::Latin);  // punctuation is drawn with the Latin font
    EXPECT_EQ(runs[4].text, "!");
    EXPECT_EQ(Join(runs), text);
}

TEST(ScriptRuns, PlainAndOddInput) {
    EXPECT_TRUE(SplitScriptRuns("").empty());
    const auto latin = SplitScriptRuns("Hello");
    ASSERT_EQ(latin.size(), 1u);
    EXPECT_EQ(latin[0].script, Script::Latin);

    // Spaces before the first letter belong to the script that follows, so no Latin run is made
    // for them.
    const auto leading = SplitScriptRuns("  हा");
    ASSERT_EQ(leading.size(), 1u);
    EXPECT_EQ(leading[0].script, Script::Devanagari);
    EXPECT_EQ(leading[0].text, "  हा");

    // Broken UTF-8 (a lone continuation byte, a truncated sequence) keeps every byte.
    const std::string broken =
        "a\x80"
        "b\xE0\xA4";
    EXPECT_EQ(Join(SplitScriptRuns(broken)), broken);
}

// The form that reuses its runs must not keep anything of the previous line.
TEST(ScriptRuns, ReusedRunsMatchAFreshSplit) {
    // Declared outside the loop so that each split starts with the previous line's runs still in
    // place. The five runs of the first text come before a text of one run, so any leftover shows
    // up in the size check.
    std::vector<ScriptRun> runs;
    for (const std::string text : {"Go नमस्ते दुनिया 3 வணக்கம்!", "  हा", "Score 12", "", "   ", "வ a"}) {
        SplitScriptRuns(text, runs);
        const auto fresh = SplitScriptRuns(text);
        ASSERT_EQ(runs.size(), fresh.size()) << text;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].script, fresh[i].script) << text;
            EXPECT_EQ(runs[i].text, fresh[i].text) << text;
        }
        EXPECT_EQ(Join(runs), text);
    }
}

}  // namespace
}  // namespace engine::desktop
