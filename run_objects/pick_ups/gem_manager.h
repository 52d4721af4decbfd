#pragma once
// Credits one gem per collected gem pick-up.
#include "economy/consumable_game_data.h"
#include "platform/scene.h"

class GemManager : public engine::Component {
public:
    ConsumableGameData* consumableGameData = nullptr;

    void GemCollected() {
        if (consumableGameData) consumableGameData->AddCurrency(1);
    }
};
