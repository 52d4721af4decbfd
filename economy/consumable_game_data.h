#pragma once
// Gem changes and the events raised on spending. One instance is shared by every component that
// adds or spends gems; the balances themselves live in StaticConsumableGameData.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/json.h"

class GameEvent;

class ConsumableGameData {
public:
    /// Raised when a spend is refused for lack of gems.
    GameEvent* notEnoughCurrencyEvent = nullptr;
    /// Raised after a successful spend.
    GameEvent* currencyRemovedEvent = nullptr;

    /// Adds gems, saturating at the int32 limit. A negative amount is refused (logged): taking
    /// gems goes through SpendCurrency.
    void AddCurrency(int32_t amount);
    /// True when the balance covers `amount` (a negative amount is never allowed).
    bool CheckIfAllowed(int32_t amount) const;
    /// Takes `amount` gems when the balance covers it. A negative amount is refused (logged, no
    /// event, balance unchanged) so that a bad price can never credit gems.
    bool SpendCurrency(int32_t amount);
    /// Reports a successful spend to analytics as "item_spent".
    void RecordSpentCurrency(int32_t amount, const std::string& context) const;

    /// Where analytics events go (name, parameters); set by the services at start-up. Nothing is
    /// reported while unset.
    using AnalyticsSink = std::function<void(const std::string& eventName, const engine::Json& parameters)>;
    static void SetAnalyticsSink(AnalyticsSink sink);
};
