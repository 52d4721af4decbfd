/*
 * Serves configuration values by key from one process-wide state. The first lookup, or an explicit
 * SetupRemoteConfig, reads the settings, loads the cached values if caching is on and starts a
 * fetch if the service is reachable. Update completes the fetch once its latency has passed, or
 * setup does so at once when there is none; until then lookups see the cache or an empty object.
 * UseCacheFile has to come before the setup for the cache to be read, though a fetch completing
 * later still writes it.
 */
#include "services/static_remote_config_manager.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "foundation/logger.h"
#include "foundation/process_reset.h"
#include "platform/content.h"
#include "platform/json.h"
#include "platform/preferences.h"
#include "platform/service_trace.h"
#include "platform/time.h"

namespace {

using engine::Json;

// Replaced as a whole by ResetForTests and UseValuesText, so the defaults here are also the state
// after a reset. `served` is filled at setup and stays invisible to lookups until Complete copies
// it into `values`.
struct RemoteValues {
    bool setUp = false;
    bool loaded = false;  // a fetch completed this launch
    bool useCache = false;
    bool haveText = false;
    std::string text, source;  // the settings handed in, instead of the content file
    // The stand-in's settings.
    bool reachable = true, fails = false, hangs = false;
    double latency = 0;
    Json served = Json::object();  // what a fetch brings
    bool servedOk = true;
    // The fetch of this launch.
    bool inFlight = false;
    double doneAt = 0;
    Json values = Json::object();  // what lookups read: the cache until a fetch completes
    int nextListener = 0;
    std::map<int, std::function<void()>> listeners;
};

RemoteValues& State() {
    static RemoteValues state;
    return state;
}

// The document's "values" object, or why there is none.
std::string ValuesOf(const Json& document, Json& out) {
    if (!document.is_object() || !document.contains("values") || !document["values"].is_object())
        return "expected an object with a \"values\" object";
    out = document["values"];
    return "";
}

// Reads one optional setting. `ok` runs before the conversion and must reject whatever get<T>
// cannot convert. An absent key takes the fallback silently, an unusable one logs it: a
// latencySeconds of -1 or 5000 leaves 0.
template <class T, class Check>
T Setting(const Json& doc, const char* key, T fallback, Check&& ok, const std::string& source) {
    if (!doc.is_object() || !doc.contains(key)) return fallback;
    const Json& v = doc[key];
    if (!ok(v)) {
        Logger::LogError("Remote config " + source + ": \"" + key + "\" is not usable (" + v.dump() +
                         "); the default stays");
        return fallback;
    }
    return v.get<T>();
}

void ReadSettings(RemoteValues& s) {
    Json document;
    std::string source = s.source;
    // A handed-in text replaces the content file altogether. Both early returns leave the other
    // defaults, so the service still counts as reachable and the fetch runs, then ends as failed
    // because servedOk is false.
    if (s.haveText) {
        document = Json::parse(s.text, nullptr, false);
        if (document.is_discarded()) {
            Logger::LogError("Remote config " + source + " is not JSON: every key is not found");
            s.servedOk = false;
            return;
        }
    } else {
        source = StaticRemoteConfigManager::kServerFile;
        std::string error;
        engine::ContentAssetPtr asset = engine::Content::Load(StaticRemoteConfigManager::kServerFile, &error);
        if (!asset || !asset->json) {
            Logger::LogWarning("Remote config " + source + " not read (" + error +
                               "): every key is not found");
            s.servedOk = false;
            return;
        }
        document = *asset->json;
    }
    auto isBool = [](const Json& v) { return v.is_boolean(); };
    s.reachable = Setting<bool>(document, "reachable", true, isBool, source);
    s.fails = Setting<bool>(document, "fails", false, isBool, source);
    s.hangs = Setting<bool>(document, "hangs", false, isBool, source);
    s.latency = Setting<double>(
        document, "latencySeconds", 0.0,
        [](const Json& v) { return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 3600; },
        source);
    if (const std::string problem = ValuesOf(document, s.served); !problem.empty()) {
        Logger::LogError("Remote config " + source + ": " + problem);
        s.served = Json::object();
        s.servedOk = false;
    }
}

// Runs before the fetch starts, so a fetch that completes at once still overrides the cache. Text
// that does not parse becomes a discarded value, which ValuesOf reports like any other document
// without a "values" object.
void ReadCache(RemoteValues& s) {
    const std::string path = StaticRemoteConfigManager::CacheFilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // no fetch completed before
    std::stringstream text;
    text << in.rdbuf();
    const Json document = Json::parse(text.str(), nullptr, false);
    if (const std::string problem = ValuesOf(document, s.values); !problem.empty()) {
        Logger::LogError("Remote config cache " + path + " does not read (" + problem + "): it is not used");
        s.values = Json::object();
    }
}

// Writes a neighbouring file and renames it over the cache, so a failed write does not damage the
// previous one. The "values" wrapper is the form ValuesOf expects when the cache is read back.
void WriteCache(const Json& values) {
    const std::string path = StaticRemoteConfigManager::CacheFilePath();
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << Json{{"values", values}}.dump(2) << '\n';
        out.flush();
        if (!out) {
            Logger::LogError("Remote config cache " + path +
                             " cannot be written: the next launch starts without it");
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) Logger::LogError("Remote config cache " + path + " cannot be written: " + ec.message());
}

// Ends the fetch whether or not it succeeded: `loaded` turns true and the listeners run in both
// cases, so a listener cannot take its call as proof of new values. On success the values are
// replaced whole, not merged, so a key missing from the new set is no longer found even if the
// cache had it.
void Complete(RemoteValues& s) {
    s.inFlight = false;
    s.loaded = true;
    const bool ok = !s.fails && s.servedOk;
    engine::ServiceTrace::Callback("remote-config", "ConfigCompleted",
                                   {{"status", ok ? "ok" : "failed"}, {"keys", ok ? s.served.size() : 0}});
    if (ok) {
        s.values = s.served;
        if (s.useCache) WriteCache(s.values);
    } else {
        Logger::LogWarning("Remote config fetch failed: the values of the last fetch serve");
    }
    // A copy: a listener may remove itself.
    const auto listeners = s.listeners;
    for (const auto& [id, listener] : listeners) listener();
}

[[maybe_unused]] const bool kResetRegistered =
    Trevik::RegisterProcessReset(&StaticRemoteConfigManager::ResetForTests);

const Json& Values() {
    if (!State().setUp) StaticRemoteConfigManager::SetupRemoteConfig();
    return State().values;
}

/// The value under `key` when `accepts` it; otherwise not found, logged.
template <class Accepts>
const Json* Lookup(const std::string& key, const char* type, Accepts&& accepts) {
    const Json& values = Values();
    auto it = values.find(key);
    if (it == values.end()) {
        Logger::LogWarning("Remote Config Key: " + key + " Not Found");
        return nullptr;
    }
    if (!accepts(*it)) {
        Logger::LogWarning("Remote Config Key: " + key + " is not " + type);
        return nullptr;
    }
    // Points into the shared values, which a completed fetch or a reset replaces, so the getters
    // copy the result out at once.
    return &*it;
}

}  // namespace

void StaticRemoteConfigManager::SetupRemoteConfig() {
    RemoteValues& s = State();
    if (s.setUp) return;
    // Set before the rest, because a listener run by Complete below may look a value up and would
    // otherwise start the setup again.
    s.setUp = true;
    ReadSettings(s);
    if (s.useCache) ReadCache(s);
    if (!s.reachable) {
        Logger::Log("Remote config: the service cannot be reached; no fetch this launch");
        return;
    }
    engine::ServiceTrace::Call("remote-config", "Fetch", {{"latencySeconds", s.latency}});
    s.inFlight = true;
    s.doneAt = engine::Time::realtimeSinceStartup() + s.latency;
    if (!s.hangs && s.latency <= 0) Complete(s);
}

// The cache switch, the listeners and the id counter survive the reset, so ids handed out earlier
// still remove the right listener. `loaded` goes back to false and the setup runs again from the
// given text.
void StaticRemoteConfigManager::UseValuesText(const std::string& text, const std::string& source) {
    RemoteValues& s = State();
    const bool useCache = s.useCache;
    auto listeners = std::move(s.listeners);
    const int next = s.nextListener;
    s = RemoteValues{};
    s.useCache = useCache;
    s.listeners = std::move(listeners);
    s.nextListener = next;
    s.haveText = true;
    s.text = text;
    s.source = source;
    SetupRemoteConfig();
}

void StaticRemoteConfigManager::Update() {
    RemoteValues& s = State();
    // The 1e-9 keeps rounding in the sum stored in `doneAt` from delaying completion by a frame.
    if (s.inFlight && !s.hangs && engine::Time::realtimeSinceStartup() + 1e-9 >= s.doneAt) Complete(s);
}

bool StaticRemoteConfigManager::remoteConfigLoaded() {
    return State().loaded;
}

bool StaticRemoteConfigManager::reachable() {
    if (!State().setUp) SetupRemoteConfig();
    return State().reachable;
}

bool StaticRemoteConfigManager::fetchInFlight() {
    return State().inFlight;
}

// Ids count up from 1 and are not reused after a removal. A listener added after a fetch completed
// is not called for it; remoteConfigLoaded() tells whether that has happened.
int StaticRemoteConfigManager::AddRemoteConfigLoaded(std::function<void()> callback) {
    const int id = ++State().nextListener;
    State().listeners[id] = std::move(callback);
    return id;
}

void StaticRemoteConfigManager::RemoveRemoteConfigLoaded(int id) {
    State().listeners.erase(id);
}

void StaticRemoteConfigManager::UseCacheFile(bool use) {
    State().useCache = use;
}

std::string StaticRemoteConfigManager::CacheFilePath() {
    return (std::filesystem::path(engine::Preferences::DataDirectory()) / kCacheFile).string();
}

RemoteConfigValue<std::string> StaticRemoteConfigManager::GetConfigString(const std::string& key) {
    const engine::Json* v = Lookup(key, "a string", [](const engine::Json& j) { return j.is_string(); });
    if (!v) return {};
    return {true, v->get<std::string>()};
}

RemoteConfigValue<int32_t> StaticRemoteConfigManager::GetConfigInt(const std::string& key) {
    const engine::Json* v = Lookup(key, "a 32-bit integer", [](const engine::Json& j) {
        // Non-negative integers parse as unsigned and are compared in that type first, as
        // converting a huge one to int64_t could wrap it into range. 2147483647 passes and
        // 2147483648 does not; 3.0 is refused because it is stored as a float.
        if (j.is_number_unsigned()) return j.get<uint64_t>() <= std::numeric_limits<int32_t>::max();
        if (!j.is_number_integer()) return false;
        const int64_t n = j.get<int64_t>();
        return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
    });
    if (!v) return {};
    return {true, static_cast<int32_t>(v->get<int64_t>())};
}

RemoteConfigValue<bool> StaticRemoteConfigManager::GetConfigBool(const std::string& key) {
    const engine::Json* v = Lookup(key, "a boolean", [](const engine::Json& j) { return j.is_boolean(); });
    if (!v) return {};
    return {true, v->get<bool>()};
}

RemoteConfigValue<float> StaticRemoteConfigManager::GetConfigFloat(const std::string& key) {
    const engine::Json* v = Lookup(key, "a number", [](const engine::Json& j) { return j.is_number(); });
    if (!v) return {};
    return {true, v->get<float>()};
}

// True whatever the value's type, so a getter may still refuse a key reported here. Unlike the
// getters, it logs no warning for a missing key.
bool StaticRemoteConfigManager::HasConfigKey(const std::string& key) {
    return Values().contains(key);
}

void StaticRemoteConfigManager::ResetForTests() {
    State() = RemoteValues{};
}
