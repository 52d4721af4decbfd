#pragma once
// The flight of one reward icon on an interface screen: it pops out of the spawn point to a
// random holding point nearby, pulses, then dives into the counter.
#include <functional>

#include "platform/math.h"
#include "platform/tasks.h"
#include "platform/ui.h"

struct IconFlightSettings {
    // Bounds of the holding offset around the spawn point (screen plane).
    engine::Vec2 MinHoldingTargetSize{2, -2};
    engine::Vec2 MaxHoldingTargetSize{2, -2};
};

/// Waits `delay` seconds of game time, flies `icon` from `spawn` to `target` and calls `arrived`
/// when it gets there. Positions are the icon's rect origin in its parent's space.
engine::Task FlyRewardIcon(engine::UiElement* icon, engine::Vec2 spawn, engine::Vec2 target, float delay,
                           IconFlightSettings settings, std::function<void()> arrived);

/// A short scale pulse of an interface element around its centre (to 1.2 and back).
void PulseElement(engine::UiElement* element, float halfDuration);
