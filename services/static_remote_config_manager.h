#pragma once
// Remote configuration: values that can change without a release, read through typed lookups
// that say whether the key was found. There is no remote service yet, so the values come from a
// file: the content pack's "remote_config/server.json", or the text the program was handed at
// start (`--remote-config FILE`). The file is a JSON object whose "values" object maps each key to
// a string, an integer, a number or a boolean.
//
// A lookup of a missing key, or of a key holding another type, is "not found" (logged); its
// caller keeps its built-in behaviour. Main thread only.
#include <cstdint>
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

    /// Start-up: reads the values (once; later calls do nothing). Lookups before it read them too.
    static void SetupRemoteConfig();
    /// Use this text (named `source` in messages) instead of the content file. A text that is not
    /// a JSON object with a "values" object leaves no values (logged).
    static void UseValuesText(const std::string& text, const std::string& source);
    static bool remoteConfigLoaded();

    static RemoteConfigValue<std::string> GetConfigString(const std::string& key);
    static RemoteConfigValue<int32_t> GetConfigInt(const std::string& key);
    static RemoteConfigValue<bool> GetConfigBool(const std::string& key);
    static RemoteConfigValue<float> GetConfigFloat(const std::string& key);
    static bool HasConfigKey(const std::string& key);

    /// Tests: forget the values; the next lookup reads the content file again.
    static void ResetForTests();
};
