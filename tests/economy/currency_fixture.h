/*
 * Gives currency tests a gem asset wired to two events, with a listener on each that adds to a
 * counter, so a test can spend gems and then compare the counts and the balance. The base fixture
 * is set up first and torn down last.
 */
#pragma once
// The save-store fixture plus a gem asset whose refusal and removal events are counted.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/consumable_game_data.h"
#include "economy/static_consumable_game_data.h"
#include "foundation/game_event.h"
#include "support/save_store_fixture.h"

class CurrencyStoreTest : public MemoryStoreTest {
protected:
    void SetUp() override {
        MemoryStoreTest::SetUp();
        gems.notEnoughCurrencyEvent = &notEnough;
        gems.currencyRemovedEvent = &removed;
        notEnoughListener = std::make_unique<GameEventListener>(&notEnough, [this] { ++notEnoughRaised; });
        removedListener = std::make_unique<GameEventListener>(&removed, [this] { ++removedRaised; });
        notEnough.RegisterListener(notEnoughListener.get());
        removed.RegisterListener(removedListener.get());
    }
    void TearDown() override {
        // Unregistered while events and listeners both still exist, so neither event is left with
        // a pointer to a destroyed listener.
        notEnough.UnregisterListener(notEnoughListener.get());
        removed.UnregisterListener(removedListener.get());
        // The sink is static and would otherwise carry over into the next test.
        ConsumableGameData::SetAnalyticsSink(nullptr);
        MemoryStoreTest::TearDown();
    }

    static int32_t Balance() { return StaticConsumableGameData::localData().currentHardCurrency; }

    ConsumableGameData gems;
    GameEvent notEnough{"NotEnoughCurrency"};
    GameEvent removed{"CurrencyRemoved"};
    std::unique_ptr<GameEventListener> notEnoughListener, removedListener;
    int notEnoughRaised = 0;
    int removedRaised = 0;
};
