// The preference store: values in memory, one JSON file in the data directory.
//
// File layout (insertion-ordered, human-readable):
//   {"version":1,"values":{"Slot1":"[...]","WorldSeen_0":1}}
// A value is a JSON string (SetString) or a JSON integer (SetInt).
#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/preferences_internal.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace engine {
namespace {

constexpr const char* kFileName = "preferences.json";
constexpr int kFormatVersion = 1;

struct PrefsState {
    bool loaded = false;
    bool dirty = false;
    bool readOnly = false;
    // The file exists but could not be read.
    bool unreadable = false;
    // The file on disk may hold the player's progress and could not be read or moved aside: this
    // session never writes over it.
    bool keepFile = false;
    bool refusalLogged = false;
    // Saves go to the background writer; `generation` numbers them, `queued` says one was handed
    // over since the file was read.
    bool background = false;
    bool queued = false;
    uint64_t generation = 0;
    // What the newest finished save failed with.
    std::string lastError;
    std::string problem;
    std::string directoryOverride;
    Json values = Json::object();
};

void ForgetLoaded(PrefsState& s) {
    s.loaded = false;
    s.dirty = false;
    s.unreadable = false;
    s.keepFile = false;
    s.refusalLogged = false;
    s.queued = false;
    s.lastError.clear();
    s.problem.clear();
    s.values = Json::object();
}

// Never destroyed, so that a save during static destruction (quit paths) still works.
PrefsState& S() {
    static auto* s = new PrefsState();
    return *s;
}

// How the background writes that ended since the last look went: failures are logged here, on
// the main thread. When the newest save failed the store counts as changed again, so that the next
// save writes it once more.
void PickUpWriteResults(PrefsState& s) {
    static auto* results = new std::vector<prefs_detail::WriteResult>();
    prefs_detail::TakeWriteResults(*results);
    for (auto& r : *results) {
        if (!r.ok) Log::Error("Preferences: save failed, the previous file is kept: " + r.error);
        s.lastError = r.ok ? std::string() : r.error;
        if (!r.ok && r.generation == s.generation) s.dirty = true;
    }
}

// Every queued write on disk (or failed and logged): before the file is read again, the folder
// changes or its lock is given up.
void FinishWrites(PrefsState& s) {
    if (!s.queued) return;
    prefs_detail::WaitForWrites();
    PickUpWriteResults(s);
}

std::string DefaultDataDirectory() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "tumbleway").string();
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    if (home.empty()) return (fs::current_path() / "tumbleway-data").string();
    return (fs::path(home) / ".local" / "share" / "tumbleway").string();
}

// Temporary files of a save that was killed half-way. Old ones only: another process (the game
// and the tool side by side) may be saving right now.
void RemoveStaleTemporaries(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string prefix = std::string(kFileName) + ".tmp-";
    fs::directory_iterator it(dir, ec);
    if (ec) return;
    const auto now = fs::file_time_type::clock::now();
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // A link is removed as a name, never followed.
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) {
            if (entry.is_symlink(ec)) fs::remove(entry.path(), ec);
            continue;
        }
        auto when = entry.last_write_time(ec);
        if (ec) continue;
        if (now - when > std::chrono::minutes(1)) fs::remove(entry.path(), ec);
    }
}

// Move an unusable preferences file aside; returns the new path, or "" when that failed too.
std::string MoveAside(const std::string& path, const std::string& dir) {
    const std::string stem = "preferences.corrupt-" + prefs_detail::Timestamp();
    for (int i = 1; i < 10000; ++i) {
        const std::string backup =
            (std::filesystem::path(dir) / (i == 1 ? stem : stem + "-" + std::to_string(i))).string() +
            ".json";
        // Never onto an existing name: link, then drop the old name.
        if (::link(path.c_str(), backup.c_str()) == 0) {
            ::unlink(path.c_str());
            return backup;
        }
        if (errno == EEXIST) continue;
        Log::Error("Preferences: could not move " + path + " aside to " + backup + ": " +
                   std::strerror(errno));
        return "";
    }
    return "";
}

// Takes the store's values from the file's text; returns "" or what is wrong with it. Values of
// a wrong type are left out, the others kept.
std::string ParseValues(const std::string& text, Json& values, bool& keptSome) {
    Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return text.empty() ? "the file is empty" : "it is not valid JSON";
    if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object())
        return "it has no \"values\" object";
    std::string problem;
    for (auto& [key, value] : doc["values"].items()) {
        const bool isInt =
            value.is_number_integer() && value.get<int64_t>() >= INT_MIN && value.get<int64_t>() <= INT_MAX;
        if (value.is_string() || isInt) {
            values[key] = value;
            keptSome = true;
        } else if (problem.empty()) {
            problem = "the value of \"" + key + "\" is neither a string nor an int";
        }
    }
    return problem;
}

void EnsureLoaded() {
    auto& s = S();
    if (s.loaded) return;
    FinishWrites(s);
    ForgetLoaded(s);
    s.loaded = true;

    const std::string dir = Preferences::DataDirectory();
    const std::string path = Preferences::FilePath();
    if (!s.readOnly) RemoveStaleTemporaries(dir);
    auto read = prefs_detail::ReadWholeFile(path);
    if (!read.exists) return;
    if (!read.ok) {
        // Not corrupt, just out of reach (permissions, a folder in its place): leave it alone.
        s.unreadable = s.keepFile = true;
        s.problem = "cannot read it (" + read.error + ")";
        if (!s.readOnly)
            Log::Error("Preferences file " + path + " cannot be read (" + read.error +
                       "); it is left as it is and nothing is saved over it this session");
        return;
    }

    bool keptSome = false;
    const std::string problem = ParseValues(read.text, s.values, keptSome);
    if (problem.empty()) return;
    s.problem = problem;
    if (s.readOnly) return;  // inspecting: nothing is moved

    std::string backup = MoveAside(path, dir);
    std::string message = "Preferences file " + path + " is unusable: " + problem + "; ";
    message += backup.empty() ? "it was left in place" : "it was moved to " + backup;
    if (keptSome) message += "; the readable values were kept";
    if (backup.empty()) message += "; nothing is saved over it this session";
    Log::Error(message);
    // Write the kept values out again at the next save (the file was moved away).
    s.dirty = true;
    s.keepFile = backup.empty();
}

}  // namespace

void Preferences::SetString(const std::string& key, const std::string& value) {
    EnsureLoaded();
    auto& s = S();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->is_string() && it->get_ref<const std::string&>() == value) return;
    s.values[key] = value;
    s.dirty = true;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    EnsureLoaded();
    auto& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Preferences::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    auto& s = S();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->is_number_integer() && it->get<int64_t>() == value) return;
    s.values[key] = value;
    s.dirty = true;
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    EnsureLoaded();
    auto& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end() || !it->is_number_integer()) return defaultValue;
    return static_cast<int>(it->get<int64_t>());
}

bool Preferences::HasKey(const std::string& key) {
    EnsureLoaded();
    return S().values.contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    EnsureLoaded();
    auto& s = S();
    if (s.values.erase(key) > 0) s.dirty = true;
}

void Preferences::DeleteAll() {
    EnsureLoaded();
    auto& s = S();
    s.values = Json::object();
    // Even an empty store must reach the disk at the next save, so that the old file's keys go.
    s.dirty = true;
}

bool Preferences::Save() {
    EnsureLoaded();
    auto& s = S();
    PickUpWriteResults(s);
    const std::string path = FilePath();
    if (s.readOnly) return false;
    if (s.keepFile) {
        if (!s.refusalLogged)
            Log::Error("Preferences: not saving, " + path +
                       " could not be read or moved aside at start and is kept as it is");
        s.refusalLogged = true;
        return false;
    }
    std::error_code ec;
    if (!s.dirty && (s.queued || std::filesystem::exists(path, ec))) return s.lastError.empty();

    Json doc = Json::object();
    doc["version"] = kFormatVersion;
    doc["values"] = s.values;
    // Strings that are not valid UTF-8 are written with U+FFFD instead of failing the save.
    std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    if (s.background) {
        prefs_detail::QueueWrite(path, std::move(text), ++s.generation);
        s.queued = true;
        s.dirty = false;
        return s.lastError.empty();
    }
    std::string error;
    if (!WriteFileAtomically(path, text, &error)) {
        Log::Error("Preferences: save failed, the previous file is kept: " + error);
        s.lastError = error;
        return false;
    }
    s.lastError.clear();
    s.dirty = false;
    return true;
}

void Preferences::SetBackgroundSaves(bool on) {
    auto& s = S();
    if (!on) FinishWrites(s);
    s.background = on;
}

bool Preferences::BackgroundSaves() {
    return S().background;
}

bool Preferences::Flush() {
    auto& s = S();
    FinishWrites(s);
    return s.lastError.empty();
}

std::string Preferences::LastSaveError() {
    auto& s = S();
    PickUpWriteResults(s);
    return s.lastError;
}

void Preferences::SetDataDirectory(const std::string& dir) {
    auto& s = S();
    if (dir == s.directoryOverride) return;
    FinishWrites(s);
    if (s.loaded && s.dirty)
        Log::Warning("Preferences: data directory changed with unsaved changes; they are dropped");
    s.directoryOverride = dir;
    ForgetLoaded(s);
    ReleaseDataDirectoryLock();
}

void Preferences::SetReadOnly(bool readOnly) {
    auto& s = S();
    if (s.readOnly == readOnly) return;
    FinishWrites(s);
    s.readOnly = readOnly;
    ForgetLoaded(s);
}

std::string Preferences::LoadProblem() {
    EnsureLoaded();
    return S().problem;
}

bool Preferences::Readable() {
    EnsureLoaded();
    return !S().unreadable;
}

std::string Preferences::DataDirectory() {
    const auto& s = S();
    return s.directoryOverride.empty() ? DefaultDataDirectory() : s.directoryOverride;
}

std::string Preferences::FilePath() {
    return (std::filesystem::path(DataDirectory()) / kFileName).string();
}

std::string Preferences::WriteBackupFile(const std::string& baseName, const std::string& tag,
                                         const std::string& text) {
    const std::string dir = DataDirectory();
    std::string error;
    const std::string path = prefs_detail::WriteNewFile(
        dir, SafeFileStem(baseName) + "." + SafeFileStem(tag) + "-" + prefs_detail::Timestamp(), ".json",
        text, &error);
    if (path.empty()) Log::Error("Preferences: could not keep a backup of " + baseName + ": " + error);
    return path;
}

std::string Preferences::SafeFileStem(const std::string& name) {
    std::string out;
    for (unsigned char c : name) out += std::isalnum(c) || c == '_' || c == '-' ? static_cast<char>(c) : '_';
    return out.empty() ? "_" : out;
}

void Preferences::ResetForTests() {
    auto& s = S();
    FinishWrites(s);
    ForgetLoaded(s);
    s.readOnly = false;
    s.background = false;
}

void Preferences::SetWriteHookForTests(std::function<bool()> hook) {
    FinishWrites(S());  // the writer may be running the old hook
    prefs_detail::WriteHook() = std::move(hook);
}

}  // namespace engine
