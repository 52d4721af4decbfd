// The platform preference store (one file, atomic writes) and the save store over it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "foundation/foundation_fixture.h"
#include "foundation/reset_progress_script.h"
#include "foundation/save_data_to_clipboard.h"
#include "platform/json.h"

using engine::Preferences;
using PreferencesTest = FileStoreTest;

namespace {
bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}
}  // namespace

TEST_F(PreferencesTest, StringsAndIntsByKeyWithDefaults) {
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetString("a", "dflt"), "dflt");
    EXPECT_EQ(Preferences::GetInt("n", 7), 7);
    Preferences::SetString("a", "text");
    Preferences::SetInt("WorldSeen_3", 1);
    EXPECT_TRUE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetString("a"), "text");
    EXPECT_EQ(Preferences::GetInt("WorldSeen_3"), 1);
    EXPECT_EQ(Preferences::GetInt("a", -1), -1) << "a string is not an int";
    EXPECT_EQ(Preferences::GetString("WorldSeen_3", "x"), "x");
    Preferences::DeleteKey("a");
    EXPECT_FALSE(Preferences::HasKey("a"));
}

TEST_F(PreferencesTest, NothingReachesTheDiskBeforeSave) {
    Preferences::SetString("a", "1");
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(std::filesystem::exists(PrefsFile()));
    Restart();
    EXPECT_EQ(Preferences::GetString("a"), "1");
}

TEST_F(PreferencesTest, KeysAreArbitraryStringsNeverFileNames) {
    const std::string keys[] = {"../../etc/passwd",  "a/b", "", "with space", "ünï",
                                "quote\"and\\slash", "nl\n"};
    int i = 0;
    for (auto& k : keys) Preferences::SetInt(k, i++);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"preferences.json"});
    Restart();
    i = 0;
    for (auto& k : keys) EXPECT_EQ(Preferences::GetInt(k, -1), i++) << k;
}

TEST_F(PreferencesTest, CreatesMissingFolders) {
    const std::string nested = dir / "a/b/c";
    Preferences::SetDataDirectory(nested);
    Preferences::SetString("k", "v");
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(std::filesystem::exists(nested + "/preferences.json"));
}

TEST_F(PreferencesTest, DefaultDataDirectoryFollowsXdg) {
    Preferences::SetDataDirectory("");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/some/where", 1);
    EXPECT_EQ(Preferences::DataDirectory(), "/some/where/tumbleway");
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(Preferences::DataDirectory(), std::string(home) + "/.local/share/tumbleway");
    }
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    Preferences::SetDataDirectory(dir.path());
    EXPECT_EQ(Preferences::DataDirectory(), dir.path());
}

TEST_F(PreferencesTest, DeleteAllEmptiesTheFileOnSave) {
    Preferences::SetString("Slot1", "blob");
    Preferences::SetInt("WorldSeen_0", 1);
    Preferences::Save();
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("Slot1"));
    Preferences::Save();
    Restart();
    EXPECT_FALSE(Preferences::HasKey("Slot1"));
    EXPECT_FALSE(Preferences::HasKey("WorldSeen_0"));
}

TEST_F(PreferencesTest, CorruptFileIsMovedAsideAndLogged) {
    WriteFile(PrefsFile(), "{\"version\":1,\"values\":{\"Slot1\":\"[{\\\"Key");
    EXPECT_EQ(Preferences::GetString("Slot1", "none"), "none");
    auto files = dir.Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(StartsWith(files[0], "preferences.corrupt-")) << files[0];
    EXPECT_EQ(ReadFile(dir / files[0]), "{\"version\":1,\"values\":{\"Slot1\":\"[{\\\"Key")
        << "kept byte for byte";
    EXPECT_EQ(log.Count("moved to " + (dir / files[0])), 1);
    // The store carries on and saves a good file again.
    Preferences::SetString("k", "v");
    EXPECT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetString("k"), "v");
}

TEST_F(PreferencesTest, ValuesOfTheWrongTypeAreDroppedAndTheFileKept) {
    WriteFile(PrefsFile(), R"({"version":1,"values":{"good":"yes","bad":[1],"n":3}})");
    EXPECT_EQ(Preferences::GetString("good"), "yes");
    EXPECT_EQ(Preferences::GetInt("n"), 3);
    EXPECT_FALSE(Preferences::HasKey("bad"));
    EXPECT_EQ(log.Count("preferences.corrupt-"), 1);
    EXPECT_EQ(dir.Files().size(), 1u) << "moved aside; the kept values are written at the next save";
    Preferences::Save();
    EXPECT_EQ(dir.Files().size(), 2u);
}

TEST_F(PreferencesTest, EmptyFileIsTreatedAsCorrupt) {
    WriteFile(PrefsFile(), "");
    EXPECT_FALSE(Preferences::HasKey("x"));
    EXPECT_EQ(log.Count("the file is empty"), 1);
}

TEST_F(PreferencesTest, FailedTemporaryWriteLeavesTheOldFileIntact) {
    Preferences::SetString("Slot1", "good blob");
    ASSERT_TRUE(Preferences::Save());
    const std::string before = ReadFile(PrefsFile());

    // The write breaks off half-way (a full disk): nothing of it may reach the real file.
    Preferences::SetWriteHookForTests([] { return false; });
    Preferences::SetString("Slot1", std::string(10000, 'x'));
    EXPECT_FALSE(Preferences::Save());
    Preferences::SetWriteHookForTests(nullptr);
    EXPECT_EQ(ReadFile(PrefsFile()), before);
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"preferences.json"}) << "the temporary file is removed";
    EXPECT_GE(log.Count("save failed, the previous file is kept"), 1);

    // The change is still pending and reaches the disk once writing works again.
    EXPECT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetString("Slot1"), std::string(10000, 'x'));
}

TEST_F(PreferencesTest, UnwritableFolderFailsCleanly) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    Preferences::SetString("Slot1", "good blob");
    ASSERT_TRUE(Preferences::Save());
    const std::string before = ReadFile(PrefsFile());
    std::filesystem::permissions(dir.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Preferences::SetString("Slot1", "new");
    EXPECT_FALSE(Preferences::Save());
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadFile(PrefsFile()), before);
}

TEST_F(PreferencesTest, KillDuringSaveKeepsTheLastGoodFile) {
    Preferences::SetString("Slot1", "last good");
    ASSERT_TRUE(Preferences::Save());
    const std::string before = ReadFile(PrefsFile());

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Killed half-way through writing the temporary file.
        Preferences::SetWriteHookForTests([] {
            ::raise(SIGKILL);
            return true;
        });
        Preferences::SetString("Slot1", std::string(100000, 'y'));
        Preferences::Save();
        ::_exit(0);  // not reached
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    EXPECT_EQ(ReadFile(PrefsFile()), before);
    Restart();
    EXPECT_EQ(Preferences::GetString("Slot1"), "last good");
}

TEST_F(PreferencesTest, BackupFilesNeverOverwriteEachOther) {
    const std::string a = Preferences::WriteBackupFile("Slot1", "corrupt", "one");
    const std::string b = Preferences::WriteBackupFile("Slot1", "corrupt", "two");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(ReadFile(a), "one");
    EXPECT_EQ(ReadFile(b), "two");
    EXPECT_TRUE(StartsWith(std::filesystem::path(a).filename().string(), "Slot1.corrupt-"));
}

// ---- The save store over the real preference file ----

using FileSaveStoreTest = FileStoreTest;
using SDM = Trevik::SaveLoad::SaveDataManager;

TEST_F(FileSaveStoreTest, FirstRunBlobReachesTheDisk) {
    EXPECT_TRUE(SDM::ReadInt("VersionControl").found);
    Restart();
    EXPECT_EQ(Preferences::GetString("Slot1"), kFirstRunBlob);
    auto doc = engine::Json::parse(ReadFile(PrefsFile()));
    EXPECT_EQ(doc["values"]["Slot1"], kFirstRunBlob);
}

TEST_F(FileSaveStoreTest, DataSurvivesARestart) {
    SDM::WriteString("_PetSaveData", R"({"a":[1,"x\"y"]})");
    SDM::WriteBool("RateMeKey", true);
    SDM::Save();
    Restart();
    EXPECT_EQ(SDM::ReadString("_PetSaveData"), R"({"a":[1,"x\"y"]})");
    EXPECT_TRUE(SDM::ReadBool("RateMeKey"));
}

TEST_F(FileSaveStoreTest, ClearAllDataKeepsTheMarkerAcrossARestart) {
    SDM::WriteString("old", "x");
    SDM::Save();
    SDM::ClearAllData();
    SDM::WriteString("ConsumableLocalData", "{\"gems\":1}");
    SDM::Save();
    Restart();
    EXPECT_EQ(SDM::ReadString("ConsumableLocalData"), "{\"gems\":1}");
    EXPECT_EQ(SDM::ReadString("old"), "");
}

TEST_F(FileSaveStoreTest, CorruptStoredBlobIsBackedUpBesideTheStore) {
    const std::string corrupt = R"([{"Key":"String","Value":"{\"_PetSaveData\":\"{\\\"pe)";
    Preferences::SetString("Slot1", corrupt);
    Preferences::Save();
    Restart();

    EXPECT_EQ(SDM::ReadString("_PetSaveData"), "");
    EXPECT_EQ(log.Count("Error converting json from load."), 1);
    std::string backup;
    for (auto& f : dir.Files())
        if (StartsWith(f, "Slot1.corrupt-")) backup = f;
    ASSERT_FALSE(backup.empty());
    EXPECT_EQ(ReadFile(dir / backup), corrupt);
    EXPECT_EQ(log.Count(dir / backup), 1) << "the log says where it went";
    Restart();
    EXPECT_EQ(Preferences::GetString("Slot1"), kFirstRunBlob);
}

TEST_F(FileSaveStoreTest, FailedWriteOfTheStoreKeepsTheLastGoodBlob) {
    SDM::WriteString("doc", "good");
    SDM::Save();
    Preferences::SetWriteHookForTests([] { return false; });
    SDM::WriteString("doc", "lost in the crash");
    SDM::Save();
    Preferences::SetWriteHookForTests(nullptr);
    Restart();
    EXPECT_EQ(SDM::ReadString("doc"), "good");
}

TEST_F(FileSaveStoreTest, ResetProgressClearsEverythingAndRunsTheReadersAgain) {
    SDM::WriteString("_PetSaveData", "{\"pets\":3}");
    Preferences::SetInt("WorldSeen_1", 1);
    SDM::Save();

    // A persistent manager following the contract: reads its key, re-reads on reload.
    std::string managerState = SDM::ReadString("_PetSaveData");
    SDM::RegisterReloadCallback([&] { managerState = SDM::ReadString("_PetSaveData"); });

    Trevik::SaveLoad::ResetProgressScript::ResetAllProgress();
    EXPECT_EQ(managerState, "") << "the manager no longer holds the stale state";
    EXPECT_FALSE(Preferences::HasKey("WorldSeen_1"));
    Restart();
    EXPECT_FALSE(Preferences::HasKey("WorldSeen_1"));
    EXPECT_EQ(SDM::ReadString("_PetSaveData"), "");
    EXPECT_TRUE(SDM::ReadInt("VersionControl").found);
}

TEST_F(FileSaveStoreTest, SaveDataToClipboardSavesAndLogsTheBlob) {
    SDM::WriteString("doc", "v");
    auto c = std::make_shared<Trevik::SaveLoad::SaveDataToClipboard>();
    const std::string blob = c->CopyToClipboard();
    EXPECT_NE(blob.find("doc"), std::string::npos);
    EXPECT_EQ(log.Count(blob), 1);
    Restart();
    EXPECT_EQ(SDM::ReadString("doc"), "v");
}
