#pragma once
// What both collectors do first: the pick-ups within reach of the runner that the table maps to
// an event, walked from the last overlap result to the first.
#include <span>

#include "platform/physics.h"
#include "run_objects/pick_ups/pick_up_event_table.h"
#include "run_objects/pick_ups/pickable_object.h"

template <class OnFound>
void ForEachPickUpInReach(const engine::Transform* runner, float reach, engine::LayerMask layer,
                          std::span<engine::Collider*> buffer, const PickUpEventTable& table,
                          OnFound&& onFound) {
    const int n = engine::Physics::OverlapSphere(runner->position(), reach, buffer, layer);
    for (int i = n - 1; i >= 0; --i) {
        engine::Collider* hit = buffer[static_cast<size_t>(i)];
        if (!hit || hit->transform() == runner) continue;
        auto* pickable = hit->GetComponent<PickableObject>();
        if (!pickable) continue;
        GameEvent* const* event = table.Find(pickable->pickUpType);
        if (!event) continue;
        onFound(*pickable, *event);
    }
}
