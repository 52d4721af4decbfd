#pragma once
// Trigger volumes placed with the obstacles. They report the runner passing (a volume above a
// low obstacle counts a jump, one under a beam counts a slide) by raising an event or invoking
// callbacks; which event is authored per obstacle.
#include <functional>
#include <vector>

#include "foundation/game_event.h"
#include "platform/physics.h"

/// Raises `eventTrigger` whenever a collider enters the volume.
class ObstacleTriggerEvent : public engine::Component {
public:
    GameEvent* eventTrigger = nullptr;
    void OnTriggerEnter(engine::Collider&) override;
};

/// Raises `eventToTrigger` on a solid hit, or on a trigger entry when `isTrigger`.
class TriggerEventOnHit : public engine::Component {
public:
    GameEvent* eventToTrigger = nullptr;
    bool isTrigger = false;
    void OnCollisionEnter(const engine::Collision&) override;
    void OnTriggerEnter(engine::Collider&) override;
};

/// Invokes every callback of `eventTrigger` on a trigger entry.
class TriggerCallbackEvent : public engine::Component {
public:
    std::vector<std::function<void()>> eventTrigger;
    void OnTriggerEnter(engine::Collider&) override;
};
