/*
 * Plays a token grant as a coroutine that starts a separate flight task per icon and waits until
 * all have arrived. Each arrival advances counters shared with the sequence and moves the bar by
 * one step; the sequence then sets the bar to the stored balance. A new grant first stops the
 * previous sequence and its flights.
 */
#include "economy/flying_tokens_ui.h"

#include <memory>

#include "audio/game_sounds.h"
#include "economy/currency_count_up.h"
#include "economy/static_consumable_game_data.h"

namespace {

void PlaySound(const std::string& clip) {
    GameSounds::Play(clip);
}

}  // namespace

bool FlyingTokensUI::IsFlying() {
    return sequence_ && tasks().IsRunning(sequence_);
}

void FlyingTokensUI::StopFlying() {
    if (sequence_) tasks().Stop(sequence_);
    // The flights are tasks of their own, so each is stopped by its own handle.
    for (auto handle : flights_) tasks().Stop(handle);
    flights_.clear();
    sequence_ = {};
}

void FlyingTokensUI::StartFlyingTokenSequence(int32_t grantedTokens) {
    StopFlying();
    sequence_ = tasks().Start(RunItemAnimationSequence(grantedTokens));
}

engine::Task FlyingTokensUI::RunItemAnimationSequence(int32_t grantedTokens) {
    PlaySound(spawnSound);
    if (spawnPoint) {
        spawnPoint->rect.x = tokenOriginalPos.x;
        spawnPoint->rect.y = tokenOriginalPos.y;
    }
    const engine::Vec2 spawn = tokenOriginalPos;
    const engine::Vec2 target = counterIcon ? engine::Vec2{counterIcon->rect.x, counterIcon->rect.y} : spawn;
    const int32_t balance = StaticConsumableGameData::localData().currentTokenCurrency;
    // The bar starts from the value before the grant; the step is the grant split over the icons.
    auto shown = std::make_shared<int32_t>(balance - grantedTokens);
    // Only the difference matters for the step, so the plan runs from 0 to the grant. A grant of
    // 10 with 5 icons flies 4 with a step of 2, and the bar stands 2 short until the final set.
    const FlightPlan plan =
        PlanFlights(grantedTokens, static_cast<int32_t>(tokenIcons.size()), 0, grantedTokens);
    if (setTokenBar) setTokenBar(*shown);

    // Held by shared pointer so that the arrival callbacks keep the counters alive independently
    // of this coroutine's frame.
    auto finished = std::make_shared<int32_t>(0);
    for (int32_t i = 0; i < plan.flights; ++i) {
        engine::UiElement* icon = tokenIcons[static_cast<size_t>(i)];
        auto arrived = [this, finished, shown, step = plan.step] {
            PlaySound(counterSound);
            ++*finished;
            *shown += step;
            if (setTokenBar) setTokenBar(*shown);
        };
        // An empty pool slot counts as arrived at once; otherwise the wait below would never reach
        // the planned number.
        if (!icon) {
            arrived();
            continue;
        }
        flights_.push_back(tasks().Start(
            FlyRewardIcon(icon, spawn, target, 0.12f * static_cast<float>(i), flight, arrived)));
    }
    while (*finished < plan.flights) co_await engine::NextFrame();
    flights_.clear();
    // Reads the balance again, which adds the remainder of the split and picks up a change made
    // during the flights.
    if (setTokenBar) setTokenBar(StaticConsumableGameData::localData().currentTokenCurrency);
    PlaySound(finalSound);
}
