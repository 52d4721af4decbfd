#pragma once
// Rides on the runner: every frame gathers the tokens and gems within the soft reach, raises the
// event mapped to each kind, and flies the collected ones into the runner. Allocation-free per
// frame: the overlap buffer is fixed and the in-flight list keeps its capacity.
#include <array>
#include <vector>

#include "foundation/shared_variables.h"
#include "platform/physics.h"
#include "run_objects/pick_ups/pick_up_collector_settings.h"
#include "run_objects/pick_ups/pick_up_event_table.h"
#include "run_objects/pick_ups/pickable_object.h"

class ConsumablePickUpCollector : public engine::Component {
public:
    static constexpr int kBufferSize = 20;
    /// Closer than this to the runner, a flying pick-up has arrived.
    static constexpr float kArrivalDistance = 0.2f;

    const PickUpCollectorSettings* pickUpCollectorSettings = nullptr;
    PickUpEventTable pickUpTypeToEventTable;
    std::array<engine::Collider*, kBufferSize> colliders{};
    std::vector<engine::Ref<PickableObject>> movingPickables;
    FloatVariable* characterSpeed = nullptr;
    float pickablesMoveSpeed = 0.01f;

    void Awake() override;
    void Update() override;
    /// One frame of collection and flight with the given frame time (Update uses the game's).
    void Step(float deltaTime);
    /// A level is loading: pick-ups still in flight are hidden and forgotten.
    void LoadingLevel();

private:
    void Collect();
    void MovePickables(float deltaTime);
};
