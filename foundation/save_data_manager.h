#pragma once
// The save data store. The whole saved game is one blob under the preference key
// "Slot1": four process-wide typed dictionaries (string, int, bool, float) kept in memory and
// written whole by Save(). Every persistent subsystem keeps its state as one JSON document in a
// string value under its own key ("ConsumableLocalData", "GameSession", ...).
//
// Blob layout (byte-exact, compact):
//   [{"Key":"String","Value":"{...}"},{"Key":"Int","Value":"{...}"},
//    {"Key":"Bool","Value":"{...}"},{"Key":"Float","Value":"{...}"}]
// Each Value is a JSON string holding the compact JSON object of that dictionary, members in
// insertion order; float values in shortest round-trip float32 text (engine::FloatToText).
//
// Static and process-wide; loads itself the first time anything touches it. Main thread only.
//
// Nothing stored is dropped without a copy:
//  - ClearAllData() keeps the "VersionControl" marker, so the next start does not wipe whatever was
//    written after the clear (the first-run blob is unchanged).
//  - A blob that is about to be discarded (unparseable, a missing pair, no version marker) is kept
//    first through ISaveDataHandler::Backup (for the preference store: a file
//    "Slot1.corrupt-<timestamp>.json" in the data directory) and the place is logged. When a
//    pasted blob (Load(text)) is bad, the blob stored before it is kept too ("Slot1.previous-...").
//  - A subsystem that finds its record bad (KeepBadRecord) has its text kept the same way
//    ("<key>.bad-<timestamp>.json") before it resets the record.
//  - Save() is safe to call at any time (before first use, from a reload callback, on quit).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Trevik::SaveLoad {

/// The storage medium behind the store.
class ISaveDataHandler {
public:
    virtual ~ISaveDataHandler() = default;
    /// Store the text `json` under `slotKey`.
    virtual void Save(const std::string& slotKey, const std::string& json) = 0;
    /// The text stored under `slotKey`, or "" if there is none.
    virtual std::string Load(const std::string& slotKey) = 0;
    /// Keep `text` (a blob or record about to be discarded) somewhere safe; returns where (""
    /// when it could not be kept). The default writes a new "<slotKey>.<tag>-<timestamp>.json"
    /// into the preference store's data directory (the key made safe as a file name).
    virtual std::string Backup(const std::string& slotKey, const std::string& tag, const std::string& text);
};

/// Keeps the blob in the platform's preference store, and saves the store to disk each time.
class PreferencesSaveDataHandler : public ISaveDataHandler {
public:
    void Save(const std::string& slotKey, const std::string& json) override;
    std::string Load(const std::string& slotKey) override;
};

/// In-memory handler for tests and benchmarks.
class MemorySaveDataHandler : public ISaveDataHandler {
public:
    struct BackupRecord {
        std::string slotKey, tag, text;
    };
    std::map<std::string, std::string> slots;
    std::vector<BackupRecord> backups;
    int saveCount = 0;
    int loadCount = 0;

    void Save(const std::string& slotKey, const std::string& json) override;
    std::string Load(const std::string& slotKey) override;
    std::string Backup(const std::string& slotKey, const std::string& tag, const std::string& text) override;
};

/// While one lives, saves (Save(), ClearAllData(), the version check, DelayedSave()) are held:
/// each still builds and returns its blob and clears the dirty flags, but nothing reaches the
/// handler until the outermost batch ends, which then saves once if any save was held. Start-up
/// holds one, so that the first start's several saves reach the disk as one.
class SaveBatch {
public:
    SaveBatch();
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
};

class SaveDataManager {
public:
    SaveDataManager() = delete;

    static constexpr const char* SlotKey = "Slot1";
    static constexpr const char* StringDictionaryKey = "String";
    static constexpr const char* IntDictionaryKey = "Int";
    static constexpr const char* BoolDictionaryKey = "Bool";
    static constexpr const char* FloatDictionaryKey = "Float";
    static constexpr const char* versionControlKey = "VersionControl";
    static constexpr int32_t versionNumber = 0;
    /// Logged when a blob cannot be parsed.
    static constexpr const char* LoadErrorMessage = "Error converting json from load.";

    struct IntRead {
        int32_t value = 0;
        bool found = false;
    };

    /// The stored value, or "" when absent.
    static std::string ReadString(const std::string& key);
    /// (value, true), or (0, false) when absent.
    static IntRead ReadInt(const std::string& key);
    static bool ReadBool(const std::string& key);
    static float ReadFloat(const std::string& key);

    static void WriteString(const std::string& key, const std::string& value);
    static void WriteInt(const std::string& key, int32_t value);
    static void WriteBool(const std::string& key, bool value);
    static void WriteFloat(const std::string& key, float value);

    /// Build the blob from all four dictionaries, hand it to the handler under "Slot1" (held while
    /// a SaveBatch lives), clear the dirty flags, return the blob.
    static std::string Save();
    /// Save() if any dirty flag is set; otherwise nothing.
    static void DelayedSave();
    /// Does nothing: the write waits for the next autosave.
    static void FakeSaveFuntion();
    /// Empty all four dictionaries, put the version marker back, Save().
    static void ClearAllData();
    /// Replace the four dictionaries from a blob, then the version
    /// check and the reload callbacks.
    static void Load(const std::string& customLoad);

    static bool CheckAllChecks();
    static void ResetChecks();
    static void CheckVersionControl();

    static bool StringDictionaryCheck();
    static bool IntDictionaryCheck();
    static bool BoolDictionaryCheck();
    static bool FloatDictionaryCheck();

    /// reloadCallback: run in registration order at the end of every Load. Returns an id for
    /// UnregisterReloadCallback.
    static int RegisterReloadCallback(std::function<void()> callback);
    static void UnregisterReloadCallback(int id);
    /// Run every reload callback now (ResetProgressScript does after its clear).
    static void RunReloadCallbacks();

    /// The blob the handler holds now (after the first-use load).
    static std::string StoredBlob();
    /// A persistent subsystem found the text stored under `key` bad (it does not parse, or holds
    /// wrong types or values) and is about to reset its record: keep the text through the
    /// handler's Backup and log the key, the problem and where the text went.
    static void KeepBadRecord(const std::string& key, const std::string& text, const std::string& problem);

    /// "" when Load(blob) would take the blob whole (all four pairs parse, version marker
    /// present); otherwise what is wrong with it. No side effects (the tool checks before Load).
    static std::string CheckBlob(const std::string& blob);

    static bool loaded();
    static ISaveDataHandler* Handler();

    // ---- Tests ----
    /// Back to the unloaded state (data, flags, callbacks gone) with this handler; the next touch
    /// runs the first-use load through it. Null: a PreferencesSaveDataHandler at first use.
    static void SetHandlerForTests(std::unique_ptr<ISaveDataHandler> handler);
    /// Back to the unloaded state with no handler.
    static void ResetForTests();
};

}  // namespace Trevik::SaveLoad
