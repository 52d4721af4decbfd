#include "services/static_remote_config_manager.h"

#include <limits>

#include "foundation/logger.h"
#include "foundation/process_reset.h"
#include "platform/content.h"
#include "platform/json.h"

namespace {

struct RemoteValues {
    bool loaded = false;
    engine::Json values = engine::Json::object();
};

RemoteValues& State() {
    static RemoteValues state;
    return state;
}

[[maybe_unused]] const bool kResetRegistered =
    Trevik::RegisterProcessReset(&StaticRemoteConfigManager::ResetForTests);

void Take(const engine::Json& document, const std::string& source) {
    RemoteValues& s = State();
    s.loaded = true;
    s.values = engine::Json::object();
    if (!document.is_object() || !document.contains("values") || !document["values"].is_object()) {
        Logger::LogError("Remote config " + source + ": expected an object with a \"values\" object");
        return;
    }
    s.values = document["values"];
}

const engine::Json& Values() {
    if (!State().loaded) StaticRemoteConfigManager::SetupRemoteConfig();
    return State().values;
}

/// The value under `key` when `accepts` it; otherwise not found, logged.
template <class Accepts>
const engine::Json* Lookup(const std::string& key, const char* type, Accepts&& accepts) {
    const engine::Json& values = Values();
    auto it = values.find(key);
    if (it == values.end()) {
        Logger::LogWarning("Remote Config Key: " + key + " Not Found");
        return nullptr;
    }
    if (!accepts(*it)) {
        Logger::LogWarning("Remote Config Key: " + key + " is not " + type);
        return nullptr;
    }
    return &*it;
}

}  // namespace

void StaticRemoteConfigManager::SetupRemoteConfig() {
    if (State().loaded) return;
    std::string error;
    engine::ContentAssetPtr asset = engine::Content::Load(kServerFile, &error);
    if (!asset || !asset->json) {
        State().loaded = true;
        Logger::LogWarning(std::string("Remote config ") + kServerFile + " not read (" + error +
                           "): every key is not found");
        return;
    }
    Take(*asset->json, kServerFile);
}

void StaticRemoteConfigManager::UseValuesText(const std::string& text, const std::string& source) {
    engine::Json document = engine::Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        State().loaded = true;
        State().values = engine::Json::object();
        Logger::LogError("Remote config " + source + " is not JSON: every key is not found");
        return;
    }
    Take(document, source);
}

bool StaticRemoteConfigManager::remoteConfigLoaded() {
    return State().loaded;
}

RemoteConfigValue<std::string> StaticRemoteConfigManager::GetConfigString(const std::string& key) {
    const engine::Json* v = Lookup(key, "a string", [](const engine::Json& j) { return j.is_string(); });
    if (!v) return {};
    return {true, v->get<std::string>()};
}

RemoteConfigValue<int32_t> StaticRemoteConfigManager::GetConfigInt(const std::string& key) {
    const engine::Json* v = Lookup(key, "a 32-bit integer", [](const engine::Json& j) {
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

bool StaticRemoteConfigManager::HasConfigKey(const std::string& key) {
    return Values().contains(key);
}

void StaticRemoteConfigManager::ResetForTests() {
    State() = RemoteValues{};
}
