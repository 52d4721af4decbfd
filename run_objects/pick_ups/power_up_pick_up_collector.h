#pragma once
// Rides on the runner: every frame gathers the power-up pick-ups within reach, raises the event
// mapped to each kind and removes the pick-up at once.
#include <array>

#include "platform/physics.h"
#include "run_objects/pick_ups/pick_up_collector_settings.h"
#include "run_objects/pick_ups/pick_up_event_table.h"
#include "run_objects/pick_ups/pickable_object.h"

class PowerUpPickUpCollector : public engine::Component {
public:
    static constexpr int kBufferSize = 20;

    const PickUpCollectorSettings* pickUpCollectorSettings = nullptr;
    PickUpEventTable pickUpTypeToEventTable;
    std::array<engine::Collider*, kBufferSize> colliders{};

    void Update() override { Collect(); }
    void Collect();
};
