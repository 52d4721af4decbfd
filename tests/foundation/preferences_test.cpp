// The platform preference store (one file, atomic writes) and the save store over it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "engine/preferences_internal.h"
#include "foundation/reset_progress_script.h"
#include "foundation/save_data_to_clipboard.h"
#include "platform/json.h"
#include "support/save_store_fixture.h"

using engine::Preferences;
using PreferencesTest = FileStoreTest;

namespace {
// Passing 0 as the start of rfind lets a match begin at index 0 and nowhere else, so a prefix
// found later in the text does not count and the rest of a long string is not searched.
bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}
}  // namespace

// Nothing is saved here, so these are the rules of the store in memory. A key holds one value with
// its type, and asking for the other type counts as not found: the caller's default comes back and
// no conversion is tried.
TEST_F(PreferencesTest, StringsAndIntsByKeyWithDefaults) {
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetString("a", "dflt"), "dflt");
    EXPECT_EQ(Preferences::GetInt("n", 7), 7);
    Preferences::SetString("a", "text");
    Preferences::SetInt("WorldSeen_3", 1);
    EXPECT_TRUE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetString("a"), "text");
    EXPECT_EQ(Preferences::GetInt("WorldSeen_3"), 1);
    // The default is -1 and not 0, because a store that turned "text" into the number 0 would
    // otherwise pass.
    EXPECT_EQ(Preferences::GetInt("a", -1), -1) << "a string is not an int";
    // The same rule the other way round: the stored int 1 does not come back as the text "1".
    EXPECT_EQ(Preferences::GetString("WorldSeen_3", "x"), "x");
    Preferences::DeleteKey("a");
    EXPECT_FALSE(Preferences::HasKey("a"));
}

// A setter changes only the values in memory, and Save() is the step that makes the file. Code
// that sets a value and never saves leaves nothing for the next start.
TEST_F(PreferencesTest, NothingReachesTheDiskBeforeSave) {
    Preferences::SetString("a", "1");
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(std::filesystem::exists(PrefsFile()));
    // The restart stands between the save and the read, so that the value checked is the stored
    // one and not the one still in memory.
    Restart();
    EXPECT_EQ(Preferences::GetString("a"), "1");
}

// Keys are data inside the one JSON file, so path characters, spaces, non-ASCII letters and
// characters that JSON must escape all have to come back unchanged.
TEST_F(PreferencesTest, KeysAreArbitraryStringsNeverFileNames) {
    const std::string keys[] = {"../../etc/passwd",  "a/b", "", "with space", "ünï",
                                "quote\"and\\slash", "nl\n"};
    int i = 0;
    // The seven keys get the values 0 to 6. Two keys that ran together into one would therefore
    // show up as a wrong number for the earlier one.
    for (auto& k : keys) Preferences::SetInt(k, i++);
    ASSERT_TRUE(Preferences::Save());
    // A key used as a path or a file name would have left a second entry in the folder.
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"preferences.json"});
    Restart();
    // Counting starts again so that each key is compared with the value it was given above. The
    // default of -1 is none of the stored values, so a lost key cannot pass by chance.
    i = 0;
    for (auto& k : keys) EXPECT_EQ(Preferences::GetInt(k, -1), i++) << k;
}

// Save() has to make each missing level of the path, here three of them, since changing the data
// directory alone is not expected to create anything the test relies on.
TEST_F(PreferencesTest, CreatesMissingFolders) {
    const std::string nested = dir / "a/b/c";
    Preferences::SetDataDirectory(nested);
    Preferences::SetString("k", "v");
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(std::filesystem::exists(nested + "/preferences.json"));
}

// The folder is looked up in a fixed order: XDG_DATA_HOME when it is set, otherwise .local/share
// under HOME. The fixture's own folder is lifted for this test and put back at the end.
TEST_F(PreferencesTest, DefaultDataDirectoryFollowsXdg) {
    Preferences::SetDataDirectory("");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The text is copied before the variable changes, because the pointer from getenv may no
    // longer be valid after setenv or unsetenv.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/some/where", 1);
    EXPECT_EQ(Preferences::DataDirectory(), "/some/where/tumbleway");
    // With the variable gone the path has to come from HOME. On a machine without HOME there is
    // nothing to compare with, so that check is passed over.
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(Preferences::DataDirectory(), std::string(home) + "/.local/share/tumbleway");
    }
    // The environment belongs to the whole process, so later tests would see a changed value. If
    // the variable was not set at the start, the unsetenv above has already left it that way.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    Preferences::SetDataDirectory(dir.path());
    EXPECT_EQ(Preferences::DataDirectory(), dir.path());
}

// DeleteAll() follows the same rule as the setters: it empties the memory, and the file follows at
// the next Save(). The first Save() puts both keys on disk, so the reads after the restart prove
// that the second one removed them.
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
    // The text breaks off inside a string, so it cannot be parsed. It is written before the first
    // call to the store, and the GetString below is what loads it.
    WriteFile(PrefsFile(), "{\"version\":1,\"values\":{\"Slot1\":\"[{\\\"Key");
    EXPECT_EQ(Preferences::GetString("Slot1", "none"), "none");
    auto files = dir.Files();
    // One file, not two: the bad file was renamed and its old name is free, so no copy stays
    // behind to be loaded again.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(StartsWith(files[0], "preferences.corrupt-")) << files[0];
    EXPECT_EQ(ReadFile(dir / files[0]), "{\"version\":1,\"values\":{\"Slot1\":\"[{\\\"Key")
        << "kept byte for byte";
    EXPECT_EQ(log.Count("moved to " + (dir / files[0])), 1);
    // The store carries on and saves a good file again.
    Preferences::SetString("k", "v");
    // After the move the store starts empty and must be fully usable, not stuck in an error state.
    EXPECT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetString("k"), "v");
}

// The file is valid JSON, but one value is an array, which is neither a string nor an int. Only
// that value is lost: "good" and "n" are read, "bad" is absent, and the whole original file is
// kept under the corrupt name.
TEST_F(PreferencesTest, ValuesOfTheWrongTypeAreDroppedAndTheFileKept) {
    WriteFile(PrefsFile(), R"({"version":1,"values":{"good":"yes","bad":[1],"n":3}})");
    EXPECT_EQ(Preferences::GetString("good"), "yes");
    EXPECT_EQ(Preferences::GetInt("n"), 3);
    EXPECT_FALSE(Preferences::HasKey("bad"));
    EXPECT_EQ(log.Count("preferences.corrupt-"), 1);
    EXPECT_EQ(dir.Files().size(), 1u) << "moved aside; the kept values are written at the next save";
    Preferences::Save();
    // No setter was called, yet Save() writes: a load that dropped something leaves the store with
    // changes to save. The moved file and the new one make two.
    EXPECT_EQ(dir.Files().size(), 2u);
}

// A file of no length gets a message of its own. HasKey() is the first call here, so asking about
// a key is enough to load the file.
TEST_F(PreferencesTest, EmptyFileIsTreatedAsCorrupt) {
    WriteFile(PrefsFile(), "");
    EXPECT_FALSE(Preferences::HasKey("x"));
    EXPECT_EQ(log.Count("the file is empty"), 1);
}

TEST_F(PreferencesTest, FailedTemporaryWriteLeavesTheOldFileIntact) {
    Preferences::SetString("Slot1", "good blob");
    ASSERT_TRUE(Preferences::Save());
    // The bytes are taken after a good save, so the comparison below notices any change, even one
    // that would still load.
    const std::string before = ReadFile(PrefsFile());

    // The write breaks off half-way (a full disk): nothing of it may reach the real file.
    Preferences::SetWriteHookForTests([] { return false; });
    // The new value is long and unlike the old one, so even a part of it in the real file would
    // fail the comparison of bytes.
    Preferences::SetString("Slot1", std::string(10000, 'x'));
    EXPECT_FALSE(Preferences::Save());
    // The hook is shared by the whole store and would make each later save fail, including the one
    // below that has to succeed.
    Preferences::SetWriteHookForTests(nullptr);
    EXPECT_EQ(ReadFile(PrefsFile()), before);
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"preferences.json"}) << "the temporary file is removed";
    EXPECT_GE(log.Count("save failed, the previous file is kept"), 1);

    // The change is still pending and reaches the disk once writing works again.
    EXPECT_TRUE(Preferences::Save());
    // The successful save above had no new setter call before it. A failed save must therefore
    // keep the change marked as unsaved, and the value read after this restart shows that it did.
    Restart();
    EXPECT_EQ(Preferences::GetString("Slot1"), std::string(10000, 'x'));
}

// A save needs to create a file in the folder, so a folder without write permission stops it
// before the old file is touched.
TEST_F(PreferencesTest, UnwritableFolderFailsCleanly) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    Preferences::SetString("Slot1", "good blob");
    ASSERT_TRUE(Preferences::Save());
    const std::string before = ReadFile(PrefsFile());
    std::filesystem::permissions(dir.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Between taking the permission away and giving it back there are only EXPECT checks. An
    // ASSERT that failed here would leave the test at once, with the folder still locked for
    // whatever cleans it up.
    Preferences::SetString("Slot1", "new");
    EXPECT_FALSE(Preferences::Save());
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadFile(PrefsFile()), before);
}

// SIGKILL cannot be caught, so no destructor or cleanup code runs in the child. What protects the
// data is the order of the steps alone: the new text goes to another file first and takes the real
// name only when it is complete.
TEST_F(PreferencesTest, KillDuringSaveKeepsTheLastGoodFile) {
    Preferences::SetString("Slot1", "last good");
    ASSERT_TRUE(Preferences::Save());
    const std::string before = ReadFile(PrefsFile());

    // The child gets its own copy of the store's memory but shares the folder on disk. The hook it
    // sets is therefore unknown to the parent, while a damaged file would be seen by both.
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
    // Had the save finished without calling the hook, the child would have left through _exit(0)
    // and the checks below would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    // Only the real file is compared. The killed child had no chance to remove its temporary file,
    // so the list of files in the folder is not checked.
    EXPECT_EQ(ReadFile(PrefsFile()), before);
    Restart();
    EXPECT_EQ(Preferences::GetString("Slot1"), "last good");
}

// Both calls use the same slot and tag and will mostly fall in the same second, so the time in the
// name is not enough to tell the files apart. The returned path is the one really used, and
// callers should log that one.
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

// A file that cannot be read is treated unlike a corrupt one. It may hold good progress, so it is
// neither moved aside nor replaced: reads give defaults, setters still work in memory, and Save()
// refuses.
TEST_F(PreferencesTest, AnUnreadableFileIsLeftWhereItIsAndNeverWrittenOver) {
    // A folder where the file should be: the store cannot read it, even as root.
    std::filesystem::create_directories(PrefsFile());
    // The file inside gives the folder something to lose, so emptying or replacing it would be
    // noticed at the end.
    WriteFile(dir / "preferences.json/inside", "the player's things");
    EXPECT_EQ(Preferences::GetString("Slot1", "none"), "none");
    EXPECT_FALSE(Preferences::Readable());
    EXPECT_EQ(log.Count(PrefsFile() + " cannot be read (it is a folder, not a file)"), 1);
    Preferences::SetString("Slot1", "a new game");
    EXPECT_FALSE(Preferences::Save());
    // The second refusal must be silent. The game saves again and again, and a line for each try
    // would flood the log.
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(log.Count("not saving"), 1) << "said once, not at every autosave";
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"preferences.json"}) << "nothing moved or added";
    EXPECT_EQ(ReadFile(dir / "preferences.json/inside"), "the player's things");
}

// Here the store file is good but closed to the process, which must not be mistaken for a missing
// or damaged file. Readable() is the first call, so it has to try the load itself.
TEST_F(PreferencesTest, AFileWithoutReadPermissionIsLeftAlone) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    WriteFile(PrefsFile(), R"({"version":1,"values":{"Slot1":"progress"}})");
    std::filesystem::permissions(PrefsFile(), std::filesystem::perms::none);
    EXPECT_FALSE(Preferences::Readable());
    EXPECT_EQ(log.Count(PrefsFile() + " cannot be read (Permission denied)"), 1);
    EXPECT_FALSE(Preferences::Save());
    // Read permission is given back only so that the test can compare the text.
    std::filesystem::permissions(PrefsFile(), std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadFile(PrefsFile()), R"({"version":1,"values":{"Slot1":"progress"}})");
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"preferences.json"});
}

// Opening one of the linked names for writing would follow the link and change victim.txt. The
// victim's text therefore shows whether a save ever wrote through a link.
TEST_F(PreferencesTest, ASaveNeverWritesThroughAPlantedLink) {
    const std::string victim = dir / "victim.txt";
    WriteFile(victim, "not the game's");
    // Links waiting at every name a save used to pick for its temporary file.
    for (int n = 1; n <= 64; ++n)
        std::filesystem::create_symlink(
            victim, PrefsFile() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n));
    for (int i = 0; i < 3; ++i) {
        Preferences::SetString("Slot1", "save " + std::to_string(i));
        ASSERT_TRUE(Preferences::Save());
    }
    EXPECT_EQ(ReadFile(victim), "not the game's");
    // The finished file takes the store's name as a regular file, which the restart then reads.
    EXPECT_FALSE(std::filesystem::is_symlink(PrefsFile()));
    Restart();
    EXPECT_EQ(Preferences::GetString("Slot1"), "save 2");
}

// Here the store's own name is a link. Renaming a finished file onto that name replaces the link
// itself, while writing to the name would change the file it points to.
TEST_F(PreferencesTest, AStoreThatIsALinkIsReplacedNotFollowed) {
    const std::string victim = dir / "victim.txt";
    WriteFile(victim, "not the game's");
    std::filesystem::create_symlink(victim, PrefsFile());
    Preferences::SetString("Slot1", "blob");
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(ReadFile(victim), "not the game's");
    EXPECT_FALSE(std::filesystem::is_symlink(PrefsFile()));
}

TEST_F(PreferencesTest, ABackupNeverReplacesAPlantedName) {
    const std::string victim = dir / "victim.txt";
    WriteFile(victim, "not the game's");
    // The stem is built from the same timestamp the store uses, so the two links sit on the first
    // names a backup would try: the plain one and the one ending in -2.
    const std::string stem = "Slot1.corrupt-" + std::string(engine::prefs_detail::Timestamp());
    std::filesystem::create_symlink(victim, dir / (stem + ".json"));
    // This link points to nothing. A check that follows links would report the name as free, and
    // writing to it would then create the target, so the name has to be claimed in a way that
    // fails when anything is there.
    std::filesystem::create_symlink(dir / "nowhere", dir / (stem + "-2.json"));
    const std::string kept = Preferences::WriteBackupFile("Slot1", "corrupt", "old blob");
    // The clock may have ticked into the next second: either way no planted name is used.
    ASSERT_FALSE(kept.empty());
    EXPECT_FALSE(std::filesystem::is_symlink(kept));
    EXPECT_EQ(ReadFile(kept), "old blob");
    EXPECT_EQ(ReadFile(victim), "not the game's");
    // The link is still in its place, so the backup moved on to another name and did not remove
    // what was in its way.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / (stem + "-2.json")));
}

TEST_F(PreferencesTest, BackupNamesMadeFromKeysStayInTheFolder) {
    const std::string kept = Preferences::WriteBackupFile("../../x/y z", "bad", "text");
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(std::filesystem::path(kept).parent_path(), std::filesystem::path(dir.path()));
    // Each dot, slash and space of the key became an underscore. The six characters of "../../"
    // give six underscores, then "x/y z" gives x_y_z, so no part of the key can act as a path.
    EXPECT_EQ(std::filesystem::path(kept).filename().string().rfind("______x_y_z.bad-", 0), 0u) << kept;
}

// Two pipes put the processes in step without any sleeping. On "ready" the child reports whether
// it got the lock, and on "done" the parent lets it go.
TEST_F(PreferencesTest, OneProcessAtATimeHoldsTheDataFolder) {
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        // The result travels as one byte, 1 or 0, because an EXPECT failing in the child would not
        // be counted by the parent.
        const char ok = Preferences::LockDataDirectory(&error) ? 1 : 0;
        (void)!::write(ready[1], &ok, 1);
        char c;
        (void)!::read(done[0], &c, 1);  // hold the lock until the parent has tried
        ::_exit(0);
    }
    char ok = 0;
    // This read blocks until the child has tried, so the parent's own attempt surely comes second.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);

    std::string error;
    bool inUse = false;
    // The call has to fail at once and not wait for the lock. The child lets go only after the
    // parent's write further down, so waiting here would hang both.
    EXPECT_FALSE(Preferences::LockDataDirectory(&error, &inUse));
    EXPECT_TRUE(inUse);
    EXPECT_EQ(error, "the data folder " + dir.path() +
                         " is in use by another running Tumbleway (the game or a writing tool command)");

    (void)!::write(done[1], "x", 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    // waitpid has returned, so the child is gone and the system has released its lock. No file had
    // to be deleted for that.
    EXPECT_TRUE(Preferences::LockDataDirectory(&error)) << "the lock goes with the process that held it";
    EXPECT_TRUE(Preferences::LockDataDirectory(&error)) << "taking it again is harmless";
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

// A folder under the lock's name makes opening it fail although nobody holds the lock. The caller
// learns the difference from inUse, since the return value is false in both cases.
TEST_F(PreferencesTest, ALockFileThatCannotBeMadeIsNotAFolderInUse) {
    std::filesystem::create_directories(dir / "preferences.lock");
    std::string error;
    // It starts as true so that the call has to clear it. Starting from false, the check would
    // pass even if the flag were never written.
    bool inUse = true;
    EXPECT_FALSE(Preferences::LockDataDirectory(&error, &inUse));
    EXPECT_FALSE(inUse);
    EXPECT_EQ(error.rfind("cannot open the lock file " + (dir / "preferences.lock"), 0), 0u) << error;
}

// Read-only mode is switched on before anything is read, because the first load is what would move
// a corrupt file aside. The old temporary file must stay as well.
TEST_F(PreferencesTest, ReadOnlyInspectionChangesNothing) {
    const std::string corrupt = "{\"version\":1,\"values\":{\"Slot1\":\"[{\\\"Key";
    WriteFile(PrefsFile(), corrupt);
    const std::string stale = PrefsFile() + ".tmp-0123456789abcdef";
    WriteFile(stale, "half a save");
    std::filesystem::last_write_time(stale,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    Preferences::SetReadOnly(true);
    // The reason for the failed load is handed to the caller, where a normal load would move the
    // file and log it. That is why the log is expected to hold no problem at the end.
    EXPECT_EQ(Preferences::LoadProblem(), "it is not valid JSON");
    Preferences::SetString("k", "v");
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(dir.Files(),
              (std::vector<std::string>{"preferences.json", "preferences.json.tmp-0123456789abcdef"}));
    EXPECT_EQ(ReadFile(PrefsFile()), corrupt);
    EXPECT_EQ(log.Problems(), 0);
}

// ---- The save store over the real preference file ----

using FileSaveStoreTest = FileStoreTest;
using SDM = Trevik::SaveLoad::SaveDataManager;

// No Save() is called: the first read finds nothing stored, builds the first blob and saves it by
// itself.
TEST_F(FileSaveStoreTest, FirstRunBlobReachesTheDisk) {
    EXPECT_TRUE(SDM::ReadInt("VersionControl").found);
    Restart();
    EXPECT_EQ(Preferences::GetString("Slot1"), kFirstRunBlob);
    auto doc = engine::Json::parse(ReadFile(PrefsFile()));
    // The blob sits in the preference file as one JSON string under "values", not as nested JSON,
    // so it has to be parsed a second time to get at its content.
    EXPECT_EQ(doc["values"]["Slot1"], kFirstRunBlob);
}

TEST_F(FileSaveStoreTest, DataSurvivesARestart) {
    // The document holds an escaped quote of its own. It passes through the dictionary, the pair
    // and the preference file, and each layer adds escapes that the load must take off again.
    SDM::WriteString("_PetSaveData", R"({"a":[1,"x\"y"]})");
    SDM::WriteBool("RateMeKey", true);
    SDM::Save();
    Restart();
    EXPECT_EQ(SDM::ReadString("_PetSaveData"), R"({"a":[1,"x\"y"]})");
    EXPECT_TRUE(SDM::ReadBool("RateMeKey"));
}

// A blob without the version marker is thrown away at the next load. If clearing removed the
// marker too, what is written right after it would be lost at the restart.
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

// The preference file itself is valid here and only the blob inside it is cut off. The backup is
// therefore made for the slot, under its name, and the preference file stays where it is.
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
    // The load that failed has also saved its replacement, so this second restart finds the
    // first-run blob although the test never saved it.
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
    // The restart drops the change that was still waiting in memory. Without it the read would
    // give the new text and say nothing about the file.
    Restart();
    EXPECT_EQ(SDM::ReadString("doc"), "good");
}

// A reset has to reach three places: the save blob, the plain preference keys beside it, and the
// copies that running managers hold in memory.
TEST_F(FileSaveStoreTest, ResetProgressClearsEverythingAndRunsTheReadersAgain) {
    SDM::WriteString("_PetSaveData", "{\"pets\":3}");
    Preferences::SetInt("WorldSeen_1", 1);
    SDM::Save();

    // A persistent manager following the contract: reads its key, re-reads on reload.
    std::string managerState = SDM::ReadString("_PetSaveData");
    // ClearAllData() alone does not run the callbacks, so the reset must also cause a reload.
    // Otherwise the manager would keep its old state and could write it back.
    SDM::RegisterReloadCallback([&] { managerState = SDM::ReadString("_PetSaveData"); });

    Trevik::SaveLoad::ResetProgressScript::ResetAllProgress();
    EXPECT_EQ(managerState, "") << "the manager no longer holds the stale state";
    EXPECT_FALSE(Preferences::HasKey("WorldSeen_1"));
    // The same checks are made again from disk, because a reset done only in memory would be
    // undone at the next start.
    Restart();
    EXPECT_FALSE(Preferences::HasKey("WorldSeen_1"));
    EXPECT_EQ(SDM::ReadString("_PetSaveData"), "");
    EXPECT_TRUE(SDM::ReadInt("VersionControl").found);
}

TEST_F(FileSaveStoreTest, SaveDataToClipboardSavesAndLogsTheBlob) {
    SDM::WriteString("doc", "v");
    auto c = std::make_shared<Trevik::SaveLoad::SaveDataToClipboard>();
    // The call saves first and returns the same blob it logs. No Save() follows in the test, so
    // the value found after the restart was written by this line.
    const std::string blob = c->CopyToClipboard();
    EXPECT_NE(blob.find("doc"), std::string::npos);
    EXPECT_EQ(log.Count(blob), 1);
    Restart();
    EXPECT_EQ(SDM::ReadString("doc"), "v");
}

// The save manager meets an unreadable store as if nothing were stored and goes on in memory,
// marker included. Its saves end in the preference store, which refuses them, so the files stay as
// they were.
TEST_F(FileSaveStoreTest, AnUnreadableStoreIsNeverWrittenOver) {
    std::filesystem::create_directories(PrefsFile());
    WriteFile(dir / "preferences.json/inside", "the player's things");
    EXPECT_TRUE(SDM::ReadInt("VersionControl").found) << "the game plays on from a first start";
    SDM::WriteString("doc", "x");
    SDM::Save();
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"preferences.json"}) << "no backup, no move, no save";
    EXPECT_EQ(ReadFile(dir / "preferences.json/inside"), "the player's things");
    EXPECT_GE(log.Count(PrefsFile() + " cannot be read"), 1);
}

TEST_F(FileSaveStoreTest, ABadRecordIsKeptInAFileBesideTheStore) {
    // The key of the record names the file, and the last argument is the reason quoted in the log.
    SDM::KeepBadRecord("ConsumableLocalData", "{\"currentHardCurrency\":\"lots\"}",
                       "\"currentHardCurrency\" is not a number");
    const auto kept = dir.FilesStartingWith("ConsumableLocalData.bad-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(dir / kept[0]), "{\"currentHardCurrency\":\"lots\"}");
    EXPECT_EQ(log.Count("The stored record \"ConsumableLocalData\" is bad (\"currentHardCurrency\" is not a "
                        "number) and is reset; its text was kept in " +
                        (dir / kept[0])),
              1);
}
