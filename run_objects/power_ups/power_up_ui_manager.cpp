/*
 * Finds a kind's time variable and its look, then hands both to the single timer and shows it.
 */
#include "run_objects/power_ups/power_up_ui_manager.h"

#include "foundation/logger.h"
#include "foundation/shared_variables.h"
#include "run_objects/power_ups/power_up_timer.h"

void PowerUpUIManager::CheckCurrentPowerups() {
    // With several kinds running, each overwrites the one before, so the last in table order stays
    // on screen.
    for (const auto& [kind, info] : pickUpTypeToEventTable)
        if (info.pickUpTimer && info.pickUpTimer->RuntimeValue > 0) SpawnPowerUp(kind);
}

void PowerUpUIManager::SpawnPowerUp(const PickUpType* kind) {
    const PickUpInfo* info = pickUpTypeToEventTable.Find(kind);
    const PowerUpData* data = powerUpLookUp ? powerUpLookUp->Find(kind) : nullptr;
    // Both entries are required; a missing one is logged and the timer keeps what it was showing.
    if (!info || !data) {
        Logger::LogError("No power-up timer look for " + (kind ? kind->name : std::string("none")),
                         gameObject());
        return;
    }
    if (!powerUpUI) return;
    // Set up before showing: the timer's first wake hides it unless it has something to show.
    powerUpUI->Setup(*info, powerUpTimedOut, data->sprite);
    powerUpUI->gameObject()->SetActive(true);
}
