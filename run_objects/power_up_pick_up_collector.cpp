/*
 * Gathers power-ups around the object this sits on: a collider in reach must carry a pick-up whose
 * kind is in the event table, and is hidden before the event is raised.
 */
#include "run_objects/power_up_pick_up_collector.h"

#include <span>

void PowerUpPickUpCollector::Collect() {
    if (!pickUpCollectorSettings) return;
    const int n = engine::Physics::OverlapSphere(
        transform()->position(), pickUpCollectorSettings->PowerUpPickUpRange(),
        std::span<engine::Collider*>(colliders), pickUpCollectorSettings->pickupsLayer);
    for (int i = n - 1; i >= 0; --i) {
        engine::Collider* hit = colliders[static_cast<size_t>(i)];
        if (!hit || hit->transform() == transform()) continue;
        auto* pickable = hit->GetComponent<PickableObject>();
        if (!pickable) continue;
        // Null here means the kind is not in the table and stays on the track; an entry that holds
        // a null event still hides its pick-up.
        GameEvent* const* event = pickUpTypeToEventTable.Find(pickable->pickUpType);
        if (!event) continue;
        // Off before the listeners answer, so nothing can collect it a second time.
        pickable->gameObject()->SetActive(false);
        if (*event) (*event)->Raise();
    }
}
