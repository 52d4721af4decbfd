#pragma once
// The run's pick-ups: the collectors and power-ups riding on the runner, and the hook that gives
// the track's placed tokens, gems and power-up boxes their pick-up behaviour. The power-ups are
// set up from the power-up table, one row each.
#include <functional>
#include <vector>

#include "levels/level_segment.h"
#include "platform/scene.h"
#include "runner/runner_factory.h"

class ConsumablePickUpCollector;
class PowerUpPickUpCollector;
class GemManager;
class ShieldPowerPowerUp;
class FlyingPowerPowerUp;
class PetTokenMagnetPowerUp;
class DoublePetTrailsPowerUp;
class BasePowerUp;
class PowerUpUIManager;
struct PowerUpRow;
struct PickUpType;

/// One power-up on the runner, with the row it was built from.
struct RunPowerUp {
    const PowerUpRow* row = nullptr;
    const PickUpType* kind = nullptr;
    BasePowerUp* component = nullptr;
    /// What the power-up collector raises when this kind is picked up.
    GameEvent* collected = nullptr;
};

struct RunPickUps {
    ConsumablePickUpCollector* consumables = nullptr;
    PowerUpPickUpCollector* powerUps = nullptr;
    GemManager* gems = nullptr;
    /// What the consumable collector raises for a token and for a gem (nullptr: not collected).
    GameEvent* tokenCollected = nullptr;
    GameEvent* gemCollected = nullptr;
    /// Every power-up, in the table's order.
    std::vector<RunPowerUp> all;
    // The same components by kind, for what only one of them does.
    ShieldPowerPowerUp* shield = nullptr;
    FlyingPowerPowerUp* flying = nullptr;
    PetTokenMagnetPowerUp* magnet = nullptr;
    DoublePetTrailsPowerUp* doubler = nullptr;
    /// Gives a placed object its pick-up component when it is one.
    std::function<void(engine::GameObject*, const LevelSegment::ParsedObject&)> placementHook;
};

RunPickUps AddRunPickUps(engine::GameObject* runner, const RunnerParts& parts);

/// The power-up timer display under `parent`, reading the run's power-ups' remaining time.
PowerUpUIManager* AddPowerUpTimerDisplay(engine::Scene& scene, engine::Transform* parent);
