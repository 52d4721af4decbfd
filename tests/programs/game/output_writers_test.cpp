// The trace and report writers: lines reach the file at every flush, and a write that fails is
// reported instead of passing for done.
#include <gtest/gtest.h>

#include "platform/json.h"
#include "platform/log.h"
#include "programs/game/run_report_writer.h"
#include "programs/game/trace_writer.h"
#include "support/save_store_fixture.h"

namespace {
// Counts newline characters, so a last line still without its newline is not counted: two letters
// with one newline between them give 1.
int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}
}  // namespace

TEST(TraceWriter, LinesReachTheFileAtEachFlushAndErrorsAtOnce) {
    TempDir dir;
    TraceWriter trace;
    ASSERT_TRUE(trace.Open(dir / "t.jsonl"));
    trace.Write("event", "A");
    trace.Write("event", "B");
    EXPECT_TRUE(trace.Flush());
    EXPECT_EQ(Lines(ReadFile(dir / "t.jsonl")), 2) << "a frame's lines are on disk before the next frame";
    engine::Log::SetConsole(false);
    engine::Log::Error("about to go wrong");
    // Read before any further Flush or Close, so it is the Error call itself that must have put
    // the third line on disk.
    const std::string text = ReadFile(dir / "t.jsonl");
    EXPECT_EQ(Lines(text), 3) << "an error line is flushed at once";
    EXPECT_NE(text.find("about to go wrong"), std::string::npos);
    EXPECT_TRUE(trace.Close());
    EXPECT_EQ(trace.error(), "");
}

TEST(TraceWriter, AFullDiskIsReportedNotIgnored) {
    TraceWriter trace;
    // On Linux this device opens like an ordinary file and fails writes with ENOSPC, so Open
    // succeeds and the failure first shows at Flush.
    ASSERT_TRUE(trace.Open("/dev/full"));
    trace.Write("event", "A");
    EXPECT_FALSE(trace.Flush());
    EXPECT_EQ(trace.error(), "cannot write /dev/full: No space left on device");
    trace.Write("event", "B");  // stops writing, keeps the first error
    // Close fails as well, although Flush has already returned the failure once: a caller that
    // looks at Close alone still learns that the trace is incomplete.
    EXPECT_FALSE(trace.Close());
    EXPECT_EQ(trace.error(), "cannot write /dev/full: No space left on device");
}

TEST(RunReportWriter, WritesOneJsonObjectOrSaysWhyNot) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(WriteRunReport(dir / "r.json", {}, &error)) << error;
    EXPECT_TRUE(engine::Json::parse(ReadFile(dir / "r.json")).is_object());
    EXPECT_FALSE(WriteRunReport("/dev/full", {}, &error));
    EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
    // The parent folder is missing here, so it is the open that fails and not the write, and the
    // message has to tell the two apart.
    EXPECT_FALSE(WriteRunReport(dir / "no/such/r.json", {}, &error));
    EXPECT_EQ(error, "cannot open " + (dir / "no/such/r.json") + ": No such file or directory");
}
