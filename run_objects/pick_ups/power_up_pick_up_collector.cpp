/*
 * Takes power-ups off the track: the shared walk finds the mapped pick-ups around this object, and
 * the callback hides each one before raising its event.
 */
#include "run_objects/pick_ups/power_up_pick_up_collector.h"

#include <span>

#include "run_objects/pick_ups/pick_ups_in_reach.h"

void PowerUpPickUpCollector::Collect() {
    if (!pickUpCollectorSettings) return;
    ForEachPickUpInReach(transform(), pickUpCollectorSettings->PowerUpPickUpRange(),
                         pickUpCollectorSettings->pickupsLayer, std::span<engine::Collider*>(colliders),
                         pickUpTypeToEventTable, [](PickableObject& pickable, GameEvent* event) {
                             // Off before the listeners answer, so nothing can collect it a second time.
                             pickable.gameObject()->SetActive(false);
                             // A kind may be mapped to a null event; its pick-up is hidden all the
                             // same.
                             if (event) event->Raise();
                         });
}
