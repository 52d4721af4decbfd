#pragma once
// The in-run power-up display: one timer, showing the power-up picked up last (a later one
// replaces the earlier on screen).
//
// Bindings: SpawnMagnetPowerUp / SpawnShieldPowerUp / SpawnFlyingPowerUp /
// SpawnDoubleTokenPowerUp <- the matching power-up pick-up events.
#include "foundation/serializable_dictionary.h"
#include "platform/scene.h"
#include "run_objects/pick_ups/pick_up_info.h"
#include "run_objects/power_ups/power_up_look_up.h"

class GameEvent;
class PowerUpTimer;

class PowerUpUIManager : public engine::Component {
public:
    GameEvent* powerUpTimedOut = nullptr;
    PowerUpTimer* powerUpUI = nullptr;
    const PickUpType* magnet = nullptr;
    const PickUpType* flying = nullptr;
    const PickUpType* doubleToken = nullptr;
    const PickUpType* shield = nullptr;
    Trevik::Utils::SerializableDictionary<const PickUpType*, PickUpInfo> pickUpTypeToEventTable;
    const PowerUpLookUp* powerUpLookUp = nullptr;

    /// Shows a power-up that was already running when the display came to life.
    void Start() override { CheckCurrentPowerups(); }
    void CheckCurrentPowerups();

    void SpawnMagnetPowerUp() { SpawnPowerUp(magnet); }
    void SpawnDoubleTokenPowerUp() { SpawnPowerUp(doubleToken); }
    void SpawnFlyingPowerUp() { SpawnPowerUp(flying); }
    void SpawnShieldPowerUp() { SpawnPowerUp(shield); }
    void SpawnPowerUp(const PickUpType* kind);
};
