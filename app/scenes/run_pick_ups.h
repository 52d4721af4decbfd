#pragma once
// The run's pick-ups: the collectors and power-ups riding on the runner, and the hook that gives
// the track's placed tokens, gems and power-up boxes their pick-up behaviour.
#include <functional>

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

struct RunPickUps {
    ConsumablePickUpCollector* consumables = nullptr;
    PowerUpPickUpCollector* powerUps = nullptr;
    GemManager* gems = nullptr;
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
