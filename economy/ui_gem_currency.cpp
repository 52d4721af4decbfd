/*
 * Keeps a gem counter's shown number in step with the stored balance. A change is shown at once,
 * by a ticker, or by icons that each add a share on landing. Both animations run as tasks, start
 * from lastUpdatedAmount and finish by showing the exact balance. Starting one stops the other
 * first, so two counts never write the number together.
 */
#include "economy/ui_gem_currency.h"

#include <memory>

#include "audio/game_sounds.h"
#include "economy/currency_count_up.h"
#include "economy/static_consumable_game_data.h"
#include "foundation/game_event.h"
#include "platform/time.h"

namespace {

int32_t Balance() {
    return StaticConsumableGameData::localData().currentHardCurrency;
}

void PlaySound(const std::string& clip) {
    GameSounds::Play(clip);
}

}  // namespace

void UI_Gem_Currency::Show(int32_t amount) {
    if (amountText) amountText->text = FormatGemAmount(amount);
}

void UI_Gem_Currency::UpdateGemAmount() {
    lastUpdatedAmount = Balance();
    Show(lastUpdatedAmount);
}

bool UI_Gem_Currency::IsCounting() {
    // Testing this one task is enough for flights too, because the icon sequence stays alive until
    // they have all finished.
    return counting_ && tasks().IsRunning(counting_);
}

// The flights are tasks of their own and must be stopped one by one, or late landings would add to
// the next count. lastUpdatedAmount stays as it was, so that count goes on from the number on
// screen.
void UI_Gem_Currency::StopCounting() {
    if (counting_) tasks().Stop(counting_);
    for (auto handle : flights_) tasks().Stop(handle);
    flights_.clear();
    counting_ = {};
}

void UI_Gem_Currency::UpdateGemAmountTicker() {
    StopCounting();
    counting_ = tasks().Start(UpdateTickerAmount());
}

void UI_Gem_Currency::VisualizeGemCounting(int32_t grantedGems) {
    if (!spawnPoint) {
        UpdateGemAmountTicker();
        return;
    }
    StopCounting();
    counting_ = tasks().Start(RunItemAnimationSequence(grantedGems));
}

void UI_Gem_Currency::SpawnShopUI() {
    if (showShopUIEvent) showShopUIEvent->Raise();
}

engine::Task UI_Gem_Currency::UpdateTickerAmount() {
    const int32_t start = lastUpdatedAmount;
    float t = 0;
    while (t < 1.0f) {
        co_await engine::NextFrame();
        t += engine::Time::unscaledDeltaTime();
        // The balance is read every frame, so a change during the count moves the target instead
        // of being missed.
        lastUpdatedAmount = TickerAmount(start, Balance(), t);
        Show(lastUpdatedAmount);
    }
    UpdateGemAmount();
}

engine::Task UI_Gem_Currency::RunItemAnimationSequence(int32_t grantedGems) {
    PlaySound(spawnSound);
    spawnPoint->rect.x = gemOriginalPos.x;
    spawnPoint->rect.y = gemOriginalPos.y;
    const FlightPlan plan =
        PlanFlights(grantedGems, static_cast<int32_t>(gemIcons.size()), lastUpdatedAmount, Balance());
    const engine::Vec2 spawn{spawnPoint->rect.x, spawnPoint->rect.y};
    const engine::Vec2 target = counterIcon ? engine::Vec2{counterIcon->rect.x, counterIcon->rect.y} : spawn;

    // Shared with the flights, which are separate tasks.
    auto finished = std::make_shared<int32_t>(0);
    // Icon i is handed a delay of 0.12 * i: the first gets 0, the fourth 0.36.
    for (int32_t i = 0; i < plan.flights; ++i) {
        engine::UiElement* icon = gemIcons[static_cast<size_t>(i)];
        if (!icon) {
            ++*finished;  // a missing icon still counts its share
            lastUpdatedAmount += plan.step;
            continue;
        }
        flights_.push_back(tasks().Start(FlyRewardIcon(icon, spawn, target, 0.12f * static_cast<float>(i),
                                                       flight, [this, finished, step = plan.step] {
                                                           PlaySound(counterSound);
                                                           PulseElement(counterIcon, 0.05f);
                                                           // The sequence waits for this count to reach
                                                           // plan.flights, so every flight has to add to it
                                                           // exactly once.
                                                           ++*finished;
                                                           lastUpdatedAmount += step;
                                                           Show(lastUpdatedAmount);
                                                       })));
    }
    while (*finished < plan.flights) co_await engine::NextFrame();
    flights_.clear();
    // Settles on the real balance, whatever the steps added up to.
    UpdateGemAmount();
    PlaySound(finalSound);
}
