/*
 * Hands out one session record and one currency store per process, each built on first use.
 */
#include "app/run_assets.h"

GamePlaySession& RunAssets::Session() {
    static GamePlaySession session;
    return session;
}

ConsumableGameData& RunAssets::Currency() {
    static ConsumableGameData currency = [] {
        // Wiring inside the initializer means no caller receives the store before its events are
        // set.
        ConsumableGameData c;
        c.notEnoughCurrencyEvent = &SharedAssets::Event(SharedNames::NotEnoughCurrencyEvent);
        c.currencyRemovedEvent = &SharedAssets::Event(SharedNames::CurrencyRemovedEvent);
        return c;
    }();
    return currency;
}
