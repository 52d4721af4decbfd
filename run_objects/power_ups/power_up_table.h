#pragma once
// One row per power-up: which pick-up kind it answers, the component that runs it on the runner,
// how it looks around the runner and on the timer badge, its shared names, and which of the
// tracker's and the timer display's operations its pick-up calls. The run scene's pick-up set-up,
// the timer look-up, the effect display and the scene's bindings all read these rows.
#include <span>
#include <string_view>

#include "foundation/shared_names.h"
#include "platform/render.h"
#include "run_objects/power_ups/power_up_look_up.h"

class BasePowerUp;
class GamePlaySessionTracker;
class PowerUpUIManager;

/// What a running power-up shows around the runner: one unlit primitive at the runner's feet.
struct PowerUpEffectLook {
    const char* name;
    engine::Shape shape;
    engine::Color color;
    engine::Vec3 offset;
    engine::Vec3 size;
};

struct PowerUpRow {
    /// The pick-up kind's authored name (the pick-up table's kinds).
    const char* kind;
    /// Adds the power-up's component to the runner.
    BasePowerUp* (*addComponent)(engine::GameObject& runner);
    /// Seconds, for a kind the authored power-up table gives no duration.
    float fallbackDuration;
    PowerUpEffectLook effect;
    PowerUpIcon badge;
    const FloatName* usage;    // remaining share of the time, read by the timer display
    const EventName* started;  // raised when it starts
    const EventName* ended;    // raised when it ends
    void (GamePlaySessionTracker::*countPickUp)();
    /// The timer display's field for this kind and its operation that shows it.
    const PickUpType* PowerUpUIManager::*timerKind;
    void (PowerUpUIManager::*showOnTimer)();
};

std::span<const PowerUpRow> PowerUpRows();
/// The row of that kind name, or nullptr.
const PowerUpRow* FindPowerUpRow(std::string_view kind);
