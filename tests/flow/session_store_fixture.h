#pragma once
// A fresh in-memory save store and fresh session records for each test, with the log captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/game_session_manager.h"
#include "foundation/save_data_manager.h"
#include "platform/log.h"

class SessionStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        logId =
            engine::Log::AddObserver([this](engine::LogLevel, const std::string& m) { logged.push_back(m); });
        InstallStore("");
    }
    void TearDown() override {
        engine::Log::RemoveObserver(logId);
        GameSessionManager::ResetForTests();
        Trevik::SaveLoad::SaveDataManager::ResetForTests();
    }

    /// A new process start over `blob` (empty: a first start).
    void InstallStore(const std::string& blob) {
        auto handler = std::make_unique<Trevik::SaveLoad::MemorySaveDataHandler>();
        if (!blob.empty()) handler->slots[Trevik::SaveLoad::SaveDataManager::SlotKey] = blob;
        store = handler.get();
        Trevik::SaveLoad::SaveDataManager::SetHandlerForTests(std::move(handler));
        GameSessionManager::ResetForTests();
    }
    /// Stores everything, then starts the process again over the stored blob.
    void Restart() { InstallStore(Trevik::SaveLoad::SaveDataManager::Save()); }

    static std::string Stored(const std::string& key) {
        return Trevik::SaveLoad::SaveDataManager::ReadString(key);
    }

    Trevik::SaveLoad::MemorySaveDataHandler* store = nullptr;
    std::vector<std::string> logged;
    int logId = 0;
};
