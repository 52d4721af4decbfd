#pragma once
// The gem counter shown on menu screens. It shows the balance, counts up to it after a change
// (a one-second ticker, or icons flying in from where the gems were won) and opens the shop.
#include <cstdint>
#include <string>
#include <vector>

#include "economy/reward_icon_flight.h"
#include "platform/scene.h"
#include "platform/ui.h"

class GameEvent;

class UI_Gem_Currency : public engine::Component {
public:
    engine::UiElement* amountText = nullptr;
    /// The gem icon next to the number; flying gems dive into it.
    engine::UiElement* counterIcon = nullptr;
    /// Where flying gems start; without one every change is shown by the ticker.
    engine::UiElement* spawnPoint = nullptr;
    engine::Vec2 gemOriginalPos{0, 0};
    /// The flying-icon pool (one icon is never used).
    std::vector<engine::UiElement*> gemIcons;
    IconFlightSettings flight;
    GameEvent* showShopUIEvent = nullptr;
    std::string spawnSound, counterSound, finalSound;

    /// The number currently shown.
    int32_t lastUpdatedAmount = 0;

    void Start() override { UpdateGemAmount(); }

    /// Shows the exact balance.
    void UpdateGemAmount();
    /// Counts the shown number to the balance over one real second (runs while paused).
    void UpdateGemAmountTicker();
    /// Shows a grant of `grantedGems` arriving as flying icons (the balance already holds them).
    void VisualizeGemCounting(int32_t grantedGems);
    void SpawnShopUI();

    bool IsCounting();

private:
    void Show(int32_t amount);
    engine::Task UpdateTickerAmount();
    engine::Task RunItemAnimationSequence(int32_t grantedGems);

    void StopCounting();

    engine::TaskHandle counting_;
    std::vector<engine::TaskHandle> flights_;
};
