#pragma once
// Remote configuration: values that can change without a release, read through typed lookups
// that say whether the key was found. The remote service is a local stand-in: its settings and
// the values it serves are a file, the content pack's "remote_config/server.json" or the one the
// program was handed at start (`--remote-config FILE`):
//
//   { "reachable": true, "latencySeconds": 0, "fails": false, "hangs": false,
//     "values": { key: string | integer | number | boolean, ... } }
//
// One fetch per launch, and only when the service is reachable; it completes `latencySeconds` of
// real time after it starts (at once for 0), fails, or never ends. Until it completes, the values
// the last completed fetch brought serve: they are kept in remote_config_cache.json beside the
// store. Every completion, a failed one too, marks the values loaded and tells the listeners.
//
// A lookup of a missing key, or of a key holding another type, is "not found" (logged); its
// caller keeps its built-in behaviour. A settings file, values or cache that do not read are
// logged and count as none. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

template <class T>
struct RemoteConfigValue {
    bool found = false;
    T value{};
};

class StaticRemoteConfigManager {
public:
    StaticRemoteConfigManager() = delete;

    /// The content file the values come from unless the program was given others.
    static constexpr const char* kServerFile = "remote_config/server.json";

    static constexpr const char* kCacheFile = "remote_config_cache.json";
    /// How long start-up waits for a fetch in flight before it goes on.
    static constexpr double kStartupWaitSeconds = 5;

    /// Start-up: reads the settings and the cache and starts the launch's fetch (once; later
    /// calls do nothing). Lookups before it run it too.
    static void SetupRemoteConfig();
    /// Use this text (named `source` in messages) instead of the content file, and start up with
    /// it. A text that is not a JSON object with a "values" object serves no values (logged).
    static void UseValuesText(const std::string& text, const std::string& source);
    /// A fetch has completed (or failed) this launch.
    static bool remoteConfigLoaded();
    /// The service could be reached at start-up.
    static bool reachable();
    /// A fetch was started and has not completed.
    static bool fetchInFlight();
    /// Told after each completed fetch, failed ones too. Returns an id for the removal.
    static int AddRemoteConfigLoaded(std::function<void()> callback);
    static void RemoveRemoteConfigLoaded(int id);
    /// Completes a fetch whose time has come (call once a frame).
    static void Update();
    /// Whether the cache beside the store is read and written (the game does; tests ask for it).
    static void UseCacheFile(bool use);
    static std::string CacheFilePath();

    static RemoteConfigValue<std::string> GetConfigString(const std::string& key);
    static RemoteConfigValue<int32_t> GetConfigInt(const std::string& key);
    static RemoteConfigValue<bool> GetConfigBool(const std::string& key);
    static RemoteConfigValue<float> GetConfigFloat(const std::string& key);
    static bool HasConfigKey(const std::string& key);

    /// Tests: forget the values, the settings and the listeners; the next lookup reads the
    /// content file again.
    static void ResetForTests();
};
