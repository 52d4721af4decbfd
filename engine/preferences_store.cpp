// The preference store: values in memory, one JSON file in the data directory.
//
// File layout (insertion-ordered, human-readable):
//   {"version":1,"values":{"Slot1":"[...]","WorldSeen_0":1}}
// A value is a JSON string (SetString) or a JSON integer (SetInt).
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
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
    std::string directoryOverride;
    Json values = Json::object();
};

// Never destroyed, so that a save during static destruction (quit paths) still works.
PrefsState& S() {
    static auto* s = new PrefsState();
    return *s;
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
        auto when = entry.last_write_time(ec);
        if (ec) continue;
        if (now - when > std::chrono::minutes(1)) fs::remove(entry.path(), ec);
    }
}

// Move an unusable preferences file aside; returns the new path, or "" when that failed too.
std::string MoveAside(const std::string& path, const std::string& dir) {
    std::string backup =
        prefs_detail::UniquePath(dir, "preferences.corrupt-" + prefs_detail::Timestamp(), ".json");
    std::error_code ec;
    std::filesystem::rename(path, backup, ec);
    if (ec) {
        Log::Error("Preferences: could not move " + path + " aside to " + backup + ": " + ec.message());
        return "";
    }
    return backup;
}

void EnsureLoaded() {
    auto& s = S();
    if (s.loaded) return;
    s.loaded = true;
    s.dirty = false;
    s.values = Json::object();

    const std::string dir = Preferences::DataDirectory();
    const std::string path = Preferences::FilePath();
    RemoveStaleTemporaries(dir);
    auto read = prefs_detail::ReadWholeFile(path);
    if (!read.exists) return;

    std::string problem;
    bool keptSome = false;
    if (!read.ok) {
        problem = "cannot read it (" + read.error + ")";
    } else {
        Json doc = Json::parse(read.text, nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded()) {
            problem = read.text.empty() ? "the file is empty" : "it is not valid JSON";
        } else if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
            problem = "it has no \"values\" object";
        } else {
            for (auto& [key, value] : doc["values"].items()) {
                const bool isInt = value.is_number_integer() && value.get<int64_t>() >= INT_MIN &&
                                   value.get<int64_t>() <= INT_MAX;
                if (value.is_string() || isInt) {
                    s.values[key] = value;
                    keptSome = true;
                } else if (problem.empty()) {
                    problem = "the value of \"" + key + "\" is neither a string nor an int";
                }
            }
        }
    }
    if (problem.empty()) return;

    std::string backup = MoveAside(path, dir);
    std::string message = "Preferences file " + path + " is unusable: " + problem + "; ";
    message += backup.empty() ? "it was left in place" : "it was moved to " + backup;
    if (keptSome) message += "; the readable values were kept";
    Log::Error(message);
    // Write the kept values out again at the next save (the file was moved away).
    s.dirty = true;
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
    const std::string path = FilePath();
    std::error_code ec;
    if (!s.dirty && std::filesystem::exists(path, ec)) return true;

    Json doc = Json::object();
    doc["version"] = kFormatVersion;
    doc["values"] = s.values;
    // Strings that are not valid UTF-8 are written with U+FFFD instead of failing the save.
    const std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    std::string error;
    if (!WriteFileAtomically(path, text, &error)) {
        Log::Error("Preferences: save failed, the previous file is kept: " + error);
        return false;
    }
    s.dirty = false;
    return true;
}

void Preferences::SetDataDirectory(const std::string& dir) {
    auto& s = S();
    if (dir == s.directoryOverride) return;
    if (s.loaded && s.dirty)
        Log::Warning("Preferences: data directory changed with unsaved changes; they are dropped");
    s.directoryOverride = dir;
    s.loaded = false;
    s.dirty = false;
    s.values = Json::object();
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
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string path =
        prefs_detail::UniquePath(dir, baseName + "." + tag + "-" + prefs_detail::Timestamp(), ".json");
    std::string error;
    if (!WriteFileAtomically(path, text, &error)) {
        Log::Error("Preferences: could not write backup " + path + ": " + error);
        return "";
    }
    return path;
}

void Preferences::ResetForTests() {
    auto& s = S();
    s.loaded = false;
    s.dirty = false;
    s.values = Json::object();
}

void Preferences::SetWriteHookForTests(std::function<bool()> hook) {
    prefs_detail::WriteHook() = std::move(hook);
}

}  // namespace engine
