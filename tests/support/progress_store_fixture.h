#pragma once
// A fresh in-memory save store for each test, with the process-wide stores a test program uses
// forgotten (each program names them in `resets`, as it links only its own folder's library), so
// the first touch of each loads it again; remote configuration holds no values; the log is
// captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/save_data_manager.h"
#include "platform/json.h"
#include "platform/log.h"
#include "services/static_remote_config_manager.h"

class ProgressStoreTest : public ::testing::Test {
protected:
    using SDM = Trevik::SaveLoad::SaveDataManager;
    using Reset = void (*)();

    explicit ProgressStoreTest(std::vector<Reset> storeResets) : resets(std::move(storeResets)) {}

    void SetUp() override {
        engine::Log::SetConsole(false);
        logId_ = engine::Log::AddObserver([this](engine::LogLevel level, const std::string& m) {
            if (level != engine::LogLevel::Info) problems.push_back(m);
        });
        // No remote values unless a test gives some.
        StaticRemoteConfigManager::ResetForTests();
        StaticRemoteConfigManager::UseValuesText(R"({"values":{}})", "test");
        InstallStore("");
    }
    void TearDown() override {
        engine::Log::RemoveObserver(logId_);
        ForgetStores();
        StaticRemoteConfigManager::ResetForTests();
        SDM::ResetForTests();
    }

    /// A new process start over `blob` (empty: nothing stored).
    void InstallStore(const std::string& blob) {
        ForgetStores();
        auto handler = std::make_unique<Trevik::SaveLoad::MemorySaveDataHandler>();
        if (!blob.empty()) handler->slots[SDM::SlotKey] = blob;
        store = handler.get();
        SDM::SetHandlerForTests(std::move(handler));
    }
    /// A new process start over a store holding `document` under `key`.
    void InstallDocument(const std::string& key, const std::string& document) {
        InstallStore("");
        SDM::WriteString(key, document);
        InstallStore(SDM::Save());
    }
    /// Stores everything, then starts the process again over the stored blob.
    void Restart() { InstallStore(SDM::Save()); }

    /// The blob the handler holds, as a later process start would find it.
    std::string StoredBlob() const {
        auto it = store->slots.find(SDM::SlotKey);
        return it == store->slots.end() ? std::string() : it->second;
    }
    /// The document under `key` in the blob the handler holds (what survives a crash now).
    std::string StoredDocument(const std::string& key) const {
        const std::string blob = StoredBlob();
        if (blob.empty()) return "";
        const auto pairs = engine::Json::parse(blob, nullptr, false);
        if (pairs.is_discarded()) return "";
        for (const auto& pair : pairs)
            if (pair.value("Key", "") == "String") {
                const auto strings = engine::Json::parse(pair.value("Value", "{}"), nullptr, false);
                if (strings.is_object() && strings.contains(key)) return strings[key].get<std::string>();
            }
        return "";
    }
    /// The texts kept beside the store under `key`.
    std::vector<std::string> Kept(const std::string& key) const {
        std::vector<std::string> out;
        for (const auto& b : store->backups)
            if (b.slotKey == key) out.push_back(b.text);
        return out;
    }
    /// Warnings and errors logged that contain `needle`.
    int Logged(const std::string& needle) const {
        return static_cast<int>(std::count_if(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(needle) != std::string::npos;
        }));
    }

    Trevik::SaveLoad::MemorySaveDataHandler* store = nullptr;
    std::vector<std::string> problems;

private:
    void ForgetStores() const {
        for (Reset reset : resets) reset();
    }
    std::vector<Reset> resets;
    int logId_ = 0;
};
