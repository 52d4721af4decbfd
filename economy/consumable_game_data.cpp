/*
 * Changes the gem balance kept in StaticConsumableGameData and raises the events that go with a
 * spend. Adding and spending edit that shared record in place and then serialize it, so an
 * instance holds no balance of its own. Spending does not report to analytics: the caller does
 * that separately through RecordSpentCurrency.
 */
#include "economy/consumable_game_data.h"

#include <limits>

#include "economy/static_consumable_game_data.h"
#include "foundation/game_event.h"
#include "foundation/logger.h"

namespace {

ConsumableGameData::AnalyticsSink& Sink() {
    static ConsumableGameData::AnalyticsSink sink;
    return sink;
}

}  // namespace

void ConsumableGameData::SetAnalyticsSink(AnalyticsSink sink) {
    Sink() = std::move(sink);
}

void ConsumableGameData::AddCurrency(int32_t amount) {
    if (amount < 0) {
        Logger::LogWarning("Refused to add a negative gem amount: " + std::to_string(amount));
        return;
    }
    auto& data = StaticConsumableGameData::localData();
    // Summed in 64 bits because int32 overflow is undefined: 2147483000 + 1000 gives 2147484000,
    // which is stored as 2147483647.
    const int64_t sum = static_cast<int64_t>(data.currentHardCurrency) + amount;
    data.currentHardCurrency = sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                         : static_cast<int32_t>(sum);
    StaticConsumableGameData::SerializeLocalData();
}

bool ConsumableGameData::CheckIfAllowed(int32_t amount) const {
    if (amount < 0) return false;
    return static_cast<int64_t>(StaticConsumableGameData::localData().currentHardCurrency) - amount >= 0;
}

bool ConsumableGameData::SpendCurrency(int32_t amount) {
    if (amount < 0) {
        Logger::LogWarning("Refused to spend a negative gem amount: " + std::to_string(amount));
        return false;
    }
    // Checking before the subtraction is what keeps the balance from going below 0. A refusal
    // changes and saves nothing.
    if (!CheckIfAllowed(amount)) {
        if (notEnoughCurrencyEvent) notEnoughCurrencyEvent->Raise();
        return false;
    }
    StaticConsumableGameData::localData().currentHardCurrency -= amount;
    // The balance is already lowered here, so a listener that reads it sees what is left; the save
    // follows the event.
    if (currencyRemovedEvent) currencyRemovedEvent->Raise();
    StaticConsumableGameData::SerializeLocalData();
    return true;
}

void ConsumableGameData::RecordSpentCurrency(int32_t amount, const std::string& context) const {
    if (!Sink()) return;
    engine::Json parameters = engine::Json::object();
    parameters["transactionContext"] = context;
    parameters["amount"] = amount;
    parameters["itemId"] = "Gems";
    Sink()("item_spent", parameters);
}
