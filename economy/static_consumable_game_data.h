#pragma once
// The process-wide gem and token balances. Loads from the save store on first use and reads
// again whenever the store reloads; every change is written back under "ConsumableLocalData".
#include <cstdint>

#include "economy/consumable_local_data.h"

class StaticConsumableGameData {
public:
    static constexpr const char* comsumableKey = "ConsumableLocalData";
    static constexpr int32_t startingHardCurrency = 15;

    StaticConsumableGameData() = delete;

    /// The live record shared by every reader and writer (loaded on first touch).
    static ConsumableLocalData& localData();
    static bool localDataLoaded();

    /// Replaces the record by the stored one; a new player's record when nothing is stored.
    static void DeserialiseLocalData();
    /// Writes the whole record; the autosave stores it (call Save() for at once).
    static void SerializeLocalData();

    /// Tests: forget the record so that the next touch loads it again.
    static void ResetForTests();
};
