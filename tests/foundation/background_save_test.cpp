// The preference store's background saves: a save never waits for the disk, the newest text wins,
// nothing is lost when the game quits or reads the file again, and a failed write is still
// reported. Deterministic: the writer is held in the write hook until the test lets it go, and
// every check of the disk comes after an explicit flush.
#include <condition_variable>
#include <mutex>

#include "engine/preferences_internal.h"
#include "support/save_store_fixture.h"

using engine::Preferences;

namespace {

// Holds the background writer half-way through its writes until opened.
class WriterGate {
public:
    WriterGate() {
        Preferences::SetWriteHookForTests([this] {
            std::unique_lock lock(mutex_);
            ++writes_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            return !(failFirst_ && writes_ == 1);
        });
    }
    ~WriterGate() {
        Open();
        Preferences::Flush();
        Preferences::SetWriteHookForTests(nullptr);
    }
    WriterGate(const WriterGate&) = delete;
    WriterGate& operator=(const WriterGate&) = delete;

    /// Waits until the writer has begun `n` writes in all.
    void AwaitWrites(int n) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return writes_ >= n; });
    }
    /// Lets the writer go on; `failFirst`: the write it is held in fails (a full disk, say).
    void Open(bool failFirst = false) {
        std::lock_guard lock(mutex_);
        open_ = true;
        failFirst_ = failFirst;
        changed_.notify_all();
    }
    int writes() {
        std::lock_guard lock(mutex_);
        return writes_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int writes_ = 0;
    bool open_ = false;
    bool failFirst_ = false;
};

class BackgroundSaveTest : public FileStoreTest {
protected:
    void SetUp() override { Preferences::SetBackgroundSaves(true); }
    void TearDown() override { Preferences::SetBackgroundSaves(false); }
    std::string StoredValue(const std::string& key) {
        const auto doc = engine::Json::parse(ReadFile(PrefsFile()), nullptr, false);
        if (!doc.is_object() || !doc["values"].contains(key)) return "(absent)";
        return doc["values"][key].get<std::string>();
    }
};

}  // namespace

TEST_F(BackgroundSaveTest, ASaveReturnsWhileTheDiskWaitsAndOnlyTheNewestWaitingTextIsWritten) {
    WriterGate gate;
    Preferences::SetString("Slot1", "first");
    EXPECT_TRUE(Preferences::Save());
    gate.AwaitWrites(1);  // the writer is in the middle of "first" and held there
    for (const char* text : {"second", "third", "newest"}) {
        Preferences::SetString("Slot1", text);
        EXPECT_TRUE(Preferences::Save()) << text;  // returns with the writer still held
    }
    EXPECT_EQ(StoredValue("Slot1"), "(absent)") << "nothing is on disk yet";
    gate.Open();
    EXPECT_TRUE(Preferences::Flush());
    EXPECT_EQ(StoredValue("Slot1"), "newest") << "the older text never lands after the newer";
    EXPECT_EQ(gate.writes(), 2) << "the texts that waited behind the first were replaced by the newest";
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"preferences.json"});
}

TEST_F(BackgroundSaveTest, WhatIsQueuedIsOnDiskBeforeTheFileIsReadAgainOrTheFolderChanges) {
    const TempDir other;
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step == 0 ? "read again" : "another folder");
        WriterGate gate;
        Preferences::SetString("Slot1", "kept " + std::to_string(step));
        EXPECT_TRUE(Preferences::Save());
        gate.AwaitWrites(1);
        gate.Open();
        if (step == 0) {
            Restart();  // the store forgets its memory and reads the file
            Preferences::SetBackgroundSaves(true);
            EXPECT_EQ(Preferences::GetString("Slot1"), "kept 0");
        } else {
            Preferences::SetDataDirectory(other.path());
            EXPECT_EQ(StoredValue("Slot1"), "kept 1");
            Preferences::SetDataDirectory(dir.path());
        }
    }
}

TEST_F(BackgroundSaveTest, AFailedWriteIsLoggedReportedAndRetriedByTheNextSave) {
    Preferences::SetString("Slot1", "good");
    ASSERT_TRUE(Preferences::Save());
    ASSERT_TRUE(Preferences::Flush());
    ASSERT_EQ(Preferences::LastSaveError(), "");
    {
        WriterGate gate;
        Preferences::SetString("Slot1", std::string(5000, 'x'));
        EXPECT_TRUE(Preferences::Save()) << "queued; no write has failed yet";
        gate.AwaitWrites(1);
        gate.Open(/*failFirst=*/true);
        EXPECT_FALSE(Preferences::Flush()) << "the newest save failed";
    }
    EXPECT_EQ(log.Count("Preferences: save failed, the previous file is kept"), 1);
    EXPECT_NE(Preferences::LastSaveError(), "");
    EXPECT_EQ(StoredValue("Slot1"), "good") << "the last good file is kept";
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"preferences.json"}) << "no temporary file is left";

    // Nothing changed since, yet the next save writes the text again, and succeeds.
    EXPECT_FALSE(Preferences::Save()) << "until a write succeeds, Save() says the last one failed";
    EXPECT_TRUE(Preferences::Flush());
    EXPECT_EQ(Preferences::LastSaveError(), "");
    EXPECT_EQ(StoredValue("Slot1"), std::string(5000, 'x'));
    EXPECT_EQ(log.Count("Preferences: save failed, the previous file is kept"), 1);
}

TEST_F(BackgroundSaveTest, AFailureThatANewerSaveOvertookIsLoggedButLeavesNothingUnsaved) {
    WriterGate gate;
    Preferences::SetString("Slot1", "older");
    EXPECT_TRUE(Preferences::Save());
    gate.AwaitWrites(1);
    Preferences::SetString("Slot1", "newer");
    EXPECT_TRUE(Preferences::Save());
    gate.Open(/*failFirst=*/true);  // "older" fails, "newer" is written
    EXPECT_TRUE(Preferences::Flush()) << "the newest save succeeded";
    EXPECT_EQ(log.Count("Preferences: save failed, the previous file is kept"), 1);
    EXPECT_EQ(Preferences::LastSaveError(), "");
    EXPECT_EQ(StoredValue("Slot1"), "newer");
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(Preferences::Flush());
    EXPECT_EQ(gate.writes(), 2) << "nothing was left to write again";
}
