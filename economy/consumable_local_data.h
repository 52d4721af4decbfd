#pragma once
// The persisted gem and token balances.
#include <cstdint>
#include <string>

struct ConsumableLocalData {
    /// Gem balance; spending never drives it below 0.
    int32_t currentHardCurrency = 0;
    /// Tokens collected towards the current pet milestone.
    int32_t currentTokenCurrency = 0;
    /// Tokens needed for the current milestone; 0 until one is set.
    int32_t currentNeededTokens = 0;

    /// {"currentHardCurrency":..,"currentTokenCurrency":..,"currentNeededTokens":..}
    std::string ToJson() const;
    /// Reads the stored document into `out`: "" for a good record (missing members are 0);
    /// otherwise what is wrong with it (not JSON, not an object, a member that is not a whole
    /// number from 0 to the int32 limit: balances are never negative), and `out` is untouched.
    static std::string Read(const std::string& text, ConsumableLocalData& out);

    bool operator==(const ConsumableLocalData&) const = default;
};
