#pragma once
// The save-store fixture for the player's progress (pets, outfits, balances): remote
// configuration holds no values unless a test gives some, and a few helpers read what the store
// holds.
#include <string>

#include "platform/json.h"
#include "services/static_remote_config_manager.h"
#include "support/save_store_fixture.h"

class ProgressStoreTest : public MemoryStoreTest {
protected:
    void SetUp() override {
        MemoryStoreTest::SetUp();
        NoRemoteValues();
    }

    /// A new process start over a store holding `document` under `key`.
    void InstallDocument(const std::string& key, const std::string& document) {
        InstallStore("");
        SDM::WriteString(key, document);
        InstallStore(SDM::Save());
        NoRemoteValues();
    }
    /// Remote configuration with these values (a JSON object).
    static void RemoteValues(const std::string& values) {
        StaticRemoteConfigManager::ResetForTests();
        StaticRemoteConfigManager::UseValuesText(R"({"values":)" + values + "}", "test");
    }
    /// The document under `key` in the blob the handler holds (what a crash now would leave).
    std::string StoredDocument(const std::string& key) const {
        const auto pairs = engine::Json::parse(Stored(), nullptr, false);
        if (!pairs.is_array()) return "";
        for (const auto& pair : pairs)
            if (pair.is_object() && pair.value("Key", "") == "String") {
                const auto strings = engine::Json::parse(pair.value("Value", "{}"), nullptr, false);
                if (strings.is_object() && strings.contains(key) && strings[key].is_string())
                    return strings[key].get<std::string>();
            }
        return "";
    }

private:
    static void NoRemoteValues() { RemoteValues("{}"); }
};
