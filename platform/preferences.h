#pragma once
// The platform's preference store: string and int values by key, existence test, delete, save.
//
// Everything lives in one file, "preferences.json", in the data directory
// ($XDG_DATA_HOME/tumbleway, else ~/.local/share/tumbleway; SetDataDirectory overrides it, the
// programs' --data-dir option calls it). The file is read on first use. Set/Delete change the
// values in memory only; Save() writes the file atomically (temporary file in the same folder,
// flush + fsync, rename; the folder is synced too when the file is new), so a crash, a kill or a
// power cut during a save leaves the last good file in place. The temporary file has a random name and is
// created exclusively, never through a link; the rename replaces whatever name stands at the store's place
// without following it. Keys are arbitrary strings (they never become file names).
//
// A preferences file that reads but is not the store's JSON (corrupt) is moved aside to
// "preferences.corrupt-<timestamp>.json" (logged) and the store starts from what could be kept. A
// file that exists but cannot be read at all (permissions, a folder in its place) is left where it
// is, the error names the file and the reason, and Save() then refuses to write over it.
//
// One process at a time writes a data folder: the game holds LockDataDirectory() for its life.
//
// Main thread only, like the rest of the platform layer; only the background writer (see
// SetBackgroundSaves) writes the file from a thread of its own.
#include <functional>
#include <string>

namespace engine {

class Preferences {
public:
    static void SetString(const std::string& key, const std::string& value);
    /// The stored string, or `defaultValue` when the key is absent or holds an int.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    /// The stored int, or `defaultValue` when the key is absent or holds a string.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Write the store to disk if anything changed since the last successful save (or the file
    /// does not exist yet). False (and logged) when the write failed; the old file is kept then.
    /// Always false when read-only or when the file on disk could not be read at start.
    ///
    /// With background saves on, the store's text is taken now and written by the background
    /// writer (the same atomic write), so the call never waits for the disk. True then means the
    /// text is on its way and no earlier background write is known to have failed; a failed write
    /// is logged (with the same text) by the next Save() or Flush() on the main thread, and the
    /// store counts as changed again so that the next save retries it.
    static bool Save();
    /// Write the store in the background from now on (the game does; off by default, so the tool
    /// and tests write at once). Turning it off waits for what is queued.
    static void SetBackgroundSaves(bool on);
    static bool BackgroundSaves();
    /// Wait until every queued background write is on disk or has failed, log the failures, and
    /// return whether the newest one succeeded (true when nothing was queued). The game calls it
    /// when it quits or loses focus; the store calls it before it reads the file again, changes
    /// folder or gives up the folder's lock.
    static bool Flush();
    /// What the newest finished save failed with ("" when it succeeded or none ran); a background
    /// failure shows here once Save() or Flush() has picked it up.
    static std::string LastSaveError();

    /// Take the data folder's exclusive lock (an advisory flock on "preferences.lock" beside the
    /// store, created with the folder when missing), held until the process ends or the folder
    /// changes. False with `error` naming the folder when another process holds it (`inUse` set)
    /// or the lock file cannot be made (a folder that cannot be written, say).
    static bool LockDataDirectory(std::string* error, bool* inUse = nullptr);
    static void ReleaseDataDirectoryLock();

    /// Inspect only: read the file but never move, remove or write anything (the tool's dump).
    static void SetReadOnly(bool readOnly);
    /// What was wrong with the file when it was read ("" when it read cleanly or is missing).
    static std::string LoadProblem();
    /// False when the file exists but could not be read.
    static bool Readable();

    /// Use another folder. The next access reads the store from there; changes not yet saved to
    /// the old folder are dropped (call it at start-up, before anything reads a preference).
    static void SetDataDirectory(const std::string& dir);
    /// The folder in use (the default one unless SetDataDirectory was called with a non-empty dir).
    static std::string DataDirectory();
    /// Full path of the preferences file.
    static std::string FilePath();

    /// Keep `text` in a new file "<baseName>.<tag>-<timestamp>.json" in the data directory
    /// (written atomically, never overwriting another file). Returns its path, or "" (logged) on
    /// failure. Used to keep data that is about to be discarded (a corrupt save blob, ...).
    static std::string WriteBackupFile(const std::string& baseName, const std::string& tag,
                                       const std::string& text);
    /// `name` with every character but letters, digits, '_' and '-' replaced by '_' (file names
    /// made from keys can never leave the folder).
    static std::string SafeFileStem(const std::string& name);

    // ---- Tests ----
    /// Forget everything in memory (not on disk), read-only mode included; the next access reads
    /// the file again.
    static void ResetForTests();
    /// Called by Save() after half of the temporary file has been written; returning false makes
    /// the write fail there (a full disk, or a kill when the hook ends the process). Null: none.
    static void SetWriteHookForTests(std::function<bool()> hook);
};

/// Write `text` to `path` atomically: temporary file beside it, flush + fsync, rename, and an
/// fsync of the folder when no file stood at `path` before (one sync per replacing write).
/// Creates missing folders. False with `error` filled when any step failed; the file
/// at `path` is then untouched.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error = nullptr);

}  // namespace engine
