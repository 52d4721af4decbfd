// The scripted input: what a line may say, the error that names a bad line, and the events each
// action turns into on its frame.
#include "programs/game/input_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/time.h"
#include "support/save_store_fixture.h"

namespace {
// For scripts that must be valid: a parse error fails the calling test with the parser's message,
// and the actions read so far are returned.
std::vector<ScriptAction> Parse(const std::string& text) {
    std::vector<ScriptAction> out;
    std::string error;
    EXPECT_TRUE(ParseInputScript(text, "play.txt", out, error)) << error;
    return out;
}
}  // namespace

TEST(InputScript, ReadsEveryVerbAndSkipsBlankAndCommentLines) {
    // The text also holds a CR LF ending and extra spaces around words, neither of which may reach
    // a verb or an argument.
    const auto actions = Parse(
        "# a run\n"
        "\n"
        "10 touch-down 100 200.5\r\n"
        "11 touch-move 120 200\n"
        "12 touch-up 140 200\n"
        "  20   swipe   left  \n"
        "30 key back\n"
        "40 press play\n");
    // ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(actions.size(), 6u);
    EXPECT_EQ(actions[0].frame, 10);
    EXPECT_EQ(actions[0].verb, "touch-down");
    EXPECT_EQ(actions[0].args, (std::vector<std::string>{"100", "200.5"}));
    EXPECT_EQ(actions[0].line, 3);
    EXPECT_EQ(actions[3].verb, "swipe");
    EXPECT_EQ(actions[3].args, (std::vector<std::string>{"left"}));
    EXPECT_EQ(actions[5].verb, "press");
    EXPECT_EQ(actions[5].args, (std::vector<std::string>{"play"}));
    EXPECT_EQ(actions[5].line, 8);
}

TEST(InputScript, MalformedLineIsAnErrorNamingTheFileAndLine) {
    struct Case {
        const char* line;
        const char* why;
    };
    // Frames start at 1, and numbers must be finite and fill the whole word. 9223372036854775807
    // is the largest int64_t, so a swipe that starts there would need frames past the end of the
    // range.
    const Case cases[] = {
        {"x press play", "frame"},
        {"0 press play", "frame"},
        {"12abc press play", "frame"},
        {"10", "missing verb"},
        {"10 jump", "unknown verb \"jump\""},
        {"10 touch-down nan 5", "touch-down takes X Y"},
        {"10 touch-up 5 inf", "touch-up takes X Y"},
        {"9223372036854775807 swipe up", "frame"},
        {"10 touch-down 5", "touch-down takes X Y"},
        {"10 touch-move 5 y", "touch-move takes X Y"},
        {"10 touch-up 1 2 3", "touch-up takes X Y"},
        {"10 swipe sideways", "swipe takes left, right, up or down"},
        {"10 swipe", "swipe takes"},
        {"10 key escape", "unknown key"},
        {"10 press", "press takes a control id"},
        {"10 press play pause", "press takes a control id"},
        {"10 clock", "clock takes"},
        {"10 clock 2025-02-30T10:00:00", "no such date"},
        {"10 clock 2025-03-05 10:00:00", "clock takes"},
        {"10 touch-down node:", "touch-down takes X Y or node:NAME"},
        {"10 touch-move head", "touch-move takes X Y or node:NAME"},
        {"10 touch-up node:head 5", "touch-up takes X Y or node:NAME"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptAction> out;
        std::string error;
        // The bad line is always the third. In most cases it has frame 10 and the line after it
        // goes back to 5, a second error, so the expected :3: also shows that the first one is
        // reported.
        const std::string text = "1 press play\n# fine so far\n" + std::string(c.line) + "\n5 press pause\n";
        EXPECT_FALSE(ParseInputScript(text, "play.txt", out, error)) << c.line;
        // rfind from position 0 matches at the very start or not at all.
        EXPECT_EQ(error.rfind("play.txt:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_NE(error.find(c.line), std::string::npos) << error;  // the line is quoted
    }
}

TEST(InputScript, TheClockVerbSetsTheWallClockOnItsFrame) {
    // The script's time has no zone, so the expected number holds only with the local zone fixed
    // to UTC.
    setenv("TZ", "UTC", 1);
    tzset();
    // The wall clock is shared by the whole process; starting at 0 makes the change on frame 3
    // visible.
    engine::Time::setWallClock(0);
    InputScriptPlayer player(Parse("3 clock \"2025-03-05T10:00:00\"\n"));
    std::vector<engine::InputEvent> events;
    player.Feed(2, events);
    EXPECT_EQ(engine::Time::wallClock(), 0);
    player.Feed(3, events);
    // 2025-03-05 10:00:00 UTC in seconds since 1970. Frame 2 left the clock at 0, so the change
    // came on its own frame.
    EXPECT_EQ(engine::Time::wallClock(), 1741168800.0);
    EXPECT_TRUE(events.empty());
}

TEST(InputScript, FramesMustNotGoBackwards) {
    std::vector<ScriptAction> out;
    std::string error;
    // Two actions may share a frame; only a smaller number than the line before is refused.
    EXPECT_TRUE(ParseInputScript("5 key back\n5 key h\n", "a", out, error)) << error;
    out.clear();
    EXPECT_FALSE(ParseInputScript("5 key back\n4 key h\n", "a", out, error));
    EXPECT_EQ(error.rfind("a:2: ", 0), 0u) << error;
}

TEST(InputScript, ActionsBecomeEventsOnTheirFrames) {
    InputScriptPlayer player(Parse("2 swipe right\n3 key back\n"));
    using K = engine::InputEvent::Kind;
    // Indexed by frame number, so slot 0 stays empty and seven slots hold frames 1 to 6.
    std::vector<std::vector<engine::InputEvent>> frames(7);
    // One Feed per frame in rising order, since a swipe or key started on one frame sends its
    // remaining events on later ones.
    for (int64_t f = 1; f <= 6; ++f) player.Feed(f, frames[f]);
    EXPECT_TRUE(frames[1].empty());
    ASSERT_EQ(frames[2].size(), 1u);
    EXPECT_EQ(frames[2][0].kind, K::TouchDown);
    // A swipe is a drag over four frames; the key is down for one frame.
    ASSERT_EQ(frames[3].size(), 2u);
    EXPECT_EQ(frames[3][0].kind, K::TouchMove);
    EXPECT_EQ(frames[3][1].kind, K::KeyDown);
    EXPECT_EQ(frames[3][1].key, engine::Key::Back);
    // The swipe from frame 2 and the key from frame 3 overlap here, and the older action's event
    // comes first.
    ASSERT_EQ(frames[4].size(), 2u);
    EXPECT_EQ(frames[4][0].kind, K::TouchMove);
    EXPECT_EQ(frames[4][1].kind, K::KeyUp);
    ASSERT_EQ(frames[5].size(), 1u);
    EXPECT_EQ(frames[5][0].kind, K::TouchUp);
    EXPECT_GT(frames[5][0].position.x, frames[2][0].position.x);  // to the right
    EXPECT_FLOAT_EQ(frames[5][0].position.y, frames[2][0].position.y);
    // The swipe took frames 2 to 5 and the key 3 and 4, so nothing may be left over.
    EXPECT_TRUE(frames[6].empty());
}

TEST(InputScript, PressOfAMissingControlIsSkippedAndSaidOnce) {
    // Has to exist before Feed, or the warning would not be captured.
    LogCapture log;
    InputScriptPlayer player(Parse("1 press nowhere\n"));
    std::vector<engine::InputEvent> events;
    player.Feed(1, events);
    // The release would be due on this frame; a press that found no control must not send one or
    // warn again.
    player.Feed(2, events);
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(log.lines.size(), 1u) << "one press, one warning (not one for the down and one for the up)";
    EXPECT_EQ(log.lines[0].text, "press: no control \"nowhere\" on screen at frame 1");
}

TEST(InputScript, ANodeTouchIsWhereThatNodeIsWhenItIsDueAndDroppedWhenNoneIsShown) {
    LogCapture log;
    InputScriptPlayer player(Parse("1 touch-down node:food\n2 touch-move node:body\n3 touch-up node:ears\n"));
    // The resolver captures this by reference, so a change between two Feed calls is what the next
    // lookup sees.
    engine::Vec2 body{100, 200};
    // Returning false says the node is not shown. The player asks when the action is due, not when
    // the script is parsed.
    player.resolveNode = [&](const std::string& node, engine::Vec2& at) {
        if (node == "food")
            at = {700, 1500};
        else if (node == "body")
            at = body;
        else
            return false;
        return true;
    };
    using K = engine::InputEvent::Kind;
    std::vector<std::vector<engine::InputEvent>> frames(4);
    player.Feed(1, frames[1]);
    body = {300, 900};  // the pet moved before the move was due
    player.Feed(2, frames[2]);
    player.Feed(3, frames[3]);
    ASSERT_EQ(frames[1].size(), 1u);
    EXPECT_EQ(frames[1][0].kind, K::TouchDown);
    EXPECT_EQ(frames[1][0].position, engine::Vec2(700, 1500));
    ASSERT_EQ(frames[2].size(), 1u);
    EXPECT_EQ(frames[2][0].kind, K::TouchMove);
    EXPECT_EQ(frames[2][0].position, engine::Vec2(300, 900));
    // `ears` has no position, so the touch-up is dropped with one warning and not sent to a
    // made-up place.
    EXPECT_TRUE(frames[3].empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "touch: no node \"ears\" of a shown pet at frame 3");
}

TEST(InputScript, ABinaryLineIsQuotedNeverEchoedRaw) {
    // The NUL is added as a character of its own, because inside the literal it would end the
    // string there. The final CR counts as part of the line ending and is missing from the quoted
    // text below.
    const std::string garbage = std::string("7 \x1b[2J\x07\xff\xfe ") + '\0' + "\"q\\\r";
    std::vector<ScriptAction> out;
    std::string error;
    EXPECT_FALSE(ParseInputScript(garbage + "\n", "bin.txt", out, error));
    EXPECT_EQ(error,
              "bin.txt:1: unknown verb \"\\x1b[2J\\x07\\xff\\xfe\" in \"7 \\x1b[2J\\x07\\xff\\xfe "
              "\\x00\\\"q\\\\\"");
    // Where char is signed, bytes from 0x80 up are negative and fail the first comparison, so they
    // are caught too.
    for (char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "a byte a terminal would act on: " << int(c);
}

TEST(InputScript, QuotingCutsLongText) {
    const std::string quoted = QuoteForTerminal(std::string(500, 'a'));
    // Of 500 bytes 120 remain, and the note about the cut stands outside the quotes, where it
    // cannot be taken for part of the text.
    EXPECT_EQ(quoted, "\"" + std::string(120, 'a') + "\" (cut after 120 bytes)");
    EXPECT_EQ(QuoteForTerminal(""), "\"\"");
}
