/*
 * Gathers mission state, outfit bonuses and running power-ups into one JSON object. It only reads
 * live game state, so the result is a snapshot of the moment of the call.
 */
#include "app/progress_report.h"

#include <string_view>
#include <vector>

#include "foundation/shared_variables.h"
#include "outfits/outfit_content.h"
#include "platform/scene.h"
#include "progression/mission_status.h"
#include "run_objects/power_ups/base_power_up.h"

namespace {
engine::Json ActivePowerUps() {
    engine::Json list = engine::Json::array();
    auto* game = engine::SceneManager::GetSceneByName("Game");
    engine::GameObject* runner = game ? game->Find("Runner") : nullptr;
    // Without a loaded scene named "Game", or a "Runner" in it, the report carries an empty list.
    if (!runner) return list;
    std::vector<BasePowerUp*> powerUps;
    runner->GetComponentsInChildren(powerUps);
    constexpr std::string_view kUsagePrefix = "PowerUpUsage_";
    for (const BasePowerUp* p : powerUps) {
        if (!p->IsActive) continue;
        std::string type = p->_usagePercent ? p->_usagePercent->name : "";
        // Only a leading prefix is cut: "PowerUpUsage_Magnet" is reported as "Magnet", other names
        // unchanged.
        if (type.starts_with(kUsagePrefix)) type.erase(0, kUsagePrefix.size());
        const float total = p->totalPowerupDuration();
        // _timer counts as the fraction used up: a total of 10 with _timer 0.25 leaves 7.5.
        // Capping it at 1 keeps the remainder from going negative.
        list.push_back(
            {{"type", type}, {"duration", total}, {"remaining", total * (1 - std::min(p->_timer, 1.0f))}});
    }
    return list;
}
}  // namespace

engine::Json ProgressReport() {
    engine::Json j;
    const engine::Json status = MissionStatusJson();
    engine::Json mission;
    for (const char* key : {"id", "rank", "target", "amount", "claimed", "completed", "resetTime"})
        mission[key] = status[key];
    j["mission"] = mission;
    engine::Json bonuses = engine::Json::object();
    for (const auto& [kind, variable] : StaticOutfitContent().catalogue.allOutfitBonuses.allPowerUpBonuses)
        bonuses[kind] = variable ? variable->RuntimeValue : 0.0f;
    // A kind without a variable still appears, with bonus 0.
    j["bonuses"] = bonuses;
    j["activePowerUps"] = ActivePowerUps();
    return j;
}
