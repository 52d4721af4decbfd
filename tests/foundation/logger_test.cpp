// Log lines given as views reach every observer whole, with the context object's name when given.
#include "foundation/logger.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/scene.h"
#include "support/log_capture.h"

namespace {

// Resets the world on both sides of each test, so a context object made in one does not carry over
// into the next.
class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::ResetWorld(); }
    void TearDown() override { engine::Engine::ResetWorld(); }
};

TEST_F(LoggerTest, EachLineReachesObserversExactlyAsGiven) {
    engine::GameObject* piece = engine::SceneManager::Persistent().CreateObject("Log_01");
    // A view into a longer text: the line is its characters only, never up to the buffer's end.
    const std::string buffer = "Time scale back to 1 and more";
    // Exactly the 20 characters of "Time scale back to 1". No terminator follows them, so code
    // that took the data pointer as a C string would run on into " and more".
    const std::string_view cut(buffer.data(), 20);
    struct Case {
        const char* what;
        // A function pointer carries no default arguments, so each case has to give its context,
        // null included.
        void (*log)(std::string_view, const engine::GameObject*);
        std::string_view message;
        const engine::GameObject* context;
        engine::LogLevel level;
        std::string expected;
    };
    // A context adds a space and its name in parentheses, even after an empty message, which gives
    // " (Log_01)".
    const std::vector<Case> cases = {
        {"info with context", &Logger::Log, "Rolled in", piece, engine::LogLevel::Info, "Rolled in (Log_01)"},
        {"warning, no context", &Logger::LogWarning, "No speed", nullptr, engine::LogLevel::Warning,
         "No speed"},
        {"error with context", &Logger::LogError, "", piece, engine::LogLevel::Error, " (Log_01)"},
        {"part of a longer text", &Logger::Log, cut, nullptr, engine::LogLevel::Info, "Time scale back to 1"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one covers this call alone.
        LogCapture log;
        c.log(c.message, c.context);
        ASSERT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_EQ(log.lines[0].level, c.level) << c.what;
        EXPECT_EQ(log.lines[0].text, c.expected) << c.what;
    }
    LogCapture log;
    // Called directly, the context may be left out, and then no name is added.
    Logger::Log(cut);
    Logger::LogWarning(std::string("Long line ") + std::string(40, 'x'));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, "Time scale back to 1");
    // "Long line " is 10 characters, plus 40 times x.
    EXPECT_EQ(log.lines[1].text.size(), 50u);
}

TEST_F(LoggerTest, AnObserverLeavingWhileItHearsALineLetsTheOthersHearIt) {
    LogCapture others;
    int heard = 0;
    int self = 0;
    // The id is known only once AddObserver returns. The lambda captures the variable by
    // reference, so it sees the assigned id when a line arrives.
    self = engine::Log::AddObserver([&](engine::LogLevel, const std::string& line) {
        ++heard;
        EXPECT_EQ(line, "first");
        engine::Log::RemoveObserver(self);
    });
    // Registered behind the observer that leaves, so it would be the one passed over if the
    // removal shifted the list during delivery.
    LogCapture after;
    Logger::Log("first");
    Logger::Log("second");
    // The second line must no longer reach the observer that removed itself during the first.
    EXPECT_EQ(heard, 1);
    ASSERT_EQ(others.lines.size(), 2u);
    ASSERT_EQ(after.lines.size(), 2u);
    EXPECT_EQ(after.lines[0].text, "first");
}

}  // namespace
