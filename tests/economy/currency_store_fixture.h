/*
 * Lets currency tests play through process starts without touching real storage. Set-up captures
 * the log, installs a store held in memory and hooks counters to the gem asset's two events. A
 * test can change the balance, take the stored blob and install it again to see what a later start
 * would load. Much of this state is static, so tear-down resets it for the next test.
 */
#pragma once
// A fresh in-memory save store and a fresh currency record for each test, with the log captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/consumable_game_data.h"
#include "economy/static_consumable_game_data.h"
#include "foundation/game_event.h"
#include "foundation/save_data_manager.h"
#include "platform/log.h"

class CurrencyStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        // The observer captures this fixture, so TearDown must remove it by its id before the
        // object is gone.
        logId = engine::Log::AddObserver([this](engine::LogLevel level, const std::string& m) {
            if (level != engine::LogLevel::Info) warnings.push_back(m);
        });
        InstallStore("");
        gems.notEnoughCurrencyEvent = &notEnough;
        gems.currencyRemovedEvent = &removed;
        notEnoughListener = std::make_unique<GameEventListener>(&notEnough, [this] { ++notEnoughRaised; });
        removedListener = std::make_unique<GameEventListener>(&removed, [this] { ++removedRaised; });
        notEnough.RegisterListener(notEnoughListener.get());
        removed.RegisterListener(removedListener.get());
    }
    void TearDown() override {
        notEnough.UnregisterListener(notEnoughListener.get());
        removed.UnregisterListener(removedListener.get());
        engine::Log::RemoveObserver(logId);
        ConsumableGameData::SetAnalyticsSink(nullptr);
        StaticConsumableGameData::ResetForTests();
        Trevik::SaveLoad::SaveDataManager::ResetForTests();
    }

    /// A new process start over `blob` (empty: a first start).
    void InstallStore(const std::string& blob) {
        auto handler = std::make_unique<Trevik::SaveLoad::MemorySaveDataHandler>();
        // An empty blob is not written, so the slot is absent rather than present with no content.
        if (!blob.empty()) handler->slots[Trevik::SaveLoad::SaveDataManager::SlotKey] = blob;
        // The pointer is taken before the move hands ownership to the manager.
        store = handler.get();
        Trevik::SaveLoad::SaveDataManager::SetHandlerForTests(std::move(handler));
        StaticConsumableGameData::ResetForTests();
    }
    /// The blob the store holds now, as a later process start would find it.
    std::string StoredBlob() const { return store->slots[Trevik::SaveLoad::SaveDataManager::SlotKey]; }

    // Reads the record in memory; StoredBlob shows what has been saved.
    static int32_t Balance() { return StaticConsumableGameData::localData().currentHardCurrency; }

    // Not owned: valid only as long as the manager keeps this handler, and replaced by each
    // InstallStore.
    Trevik::SaveLoad::MemorySaveDataHandler* store = nullptr;
    ConsumableGameData gems;
    GameEvent notEnough{"NotEnoughCurrency"};
    GameEvent removed{"CurrencyRemoved"};
    std::unique_ptr<GameEventListener> notEnoughListener, removedListener;
    int notEnoughRaised = 0;
    int removedRaised = 0;
    std::vector<std::string> warnings;
    int logId = 0;
};
