/*
 * Forwards physics contacts to game events or callbacks, skipping unset ones.
 */
#include "run_objects/obstacles/trigger_events.h"

void ObstacleTriggerEvent::OnTriggerEnter(engine::Collider&) {
    if (eventTrigger) eventTrigger->Raise();
}

// isTrigger selects one of the two handlers, so a solid hit and a trigger entry never both raise
// the event.
void TriggerEventOnHit::OnCollisionEnter(const engine::Collision&) {
    if (!isTrigger && eventToTrigger) eventToTrigger->Raise();
}

void TriggerEventOnHit::OnTriggerEnter(engine::Collider&) {
    if (isTrigger && eventToTrigger) eventToTrigger->Raise();
}

void TriggerCallbackEvent::OnTriggerEnter(engine::Collider&) {
    // A copy: a callback may change the list.
    auto callbacks = eventTrigger;
    for (auto& cb : callbacks)
        if (cb) cb();
}
