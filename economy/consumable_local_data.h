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
    /// Reads the stored document over `out`; members that are missing or not numbers keep their
    /// value in `out`. False (and `out` untouched) when the text is not a JSON object.
    static bool FromJson(const std::string& text, ConsumableLocalData& out);

    bool operator==(const ConsumableLocalData&) const = default;
};
