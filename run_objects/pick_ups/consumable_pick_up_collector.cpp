#include "run_objects/pick_ups/consumable_pick_up_collector.h"

#include <span>

#include "foundation/logger.h"
#include "platform/time.h"
#include "run_objects/pick_ups/pick_ups_in_reach.h"
#include "run_objects/pick_ups/token_pop.h"

namespace {
// Room for a busy stretch; the list grows beyond it only if more are in flight at once.
constexpr size_t kInitialFlightCapacity = 128;
}  // namespace

void ConsumablePickUpCollector::Awake() {
    movingPickables.reserve(kInitialFlightCapacity);
}

void ConsumablePickUpCollector::Update() {
    Step(engine::Time::deltaTime());
}

void ConsumablePickUpCollector::Step(float deltaTime) {
    Collect();
    MovePickables(deltaTime);
}

void ConsumablePickUpCollector::Collect() {
    if (!pickUpCollectorSettings) return;
    ForEachPickUpInReach(transform(), pickUpCollectorSettings->SoftPickUpRange(),
                         pickUpCollectorSettings->pickupsLayer, std::span<engine::Collider*>(colliders),
                         pickUpTypeToEventTable, [this](PickableObject& pickable, GameEvent* event) {
                             if (event) event->Raise();
                             pickable.Check();
                             movingPickables.emplace_back(&pickable);
                         });
}

void ConsumablePickUpCollector::MovePickables(float deltaTime) {
    const engine::Vec3 target = transform()->position();
    const float speed = characterSpeed ? characterSpeed->RuntimeValue : 0.0f;
    const float maxStep = pickablesMoveSpeed * speed * deltaTime;
    for (size_t i = movingPickables.size(); i-- > 0;) {
        PickableObject* pickable = movingPickables[i].get();
        if (!pickable) {
            // Its level discarded it mid-flight: say so once and let it go.
            Logger::LogWarning("pick up is still being access even after being deleted");
            movingPickables.erase(movingPickables.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        engine::Transform* t = pickable->transform();
        const engine::Vec3 from = t->position();
        const engine::Vec3 offset = target - from;
        const float distance = glm::length(offset);
        const engine::Vec3 to =
            distance > maxStep && distance > 0.0f ? from + offset * (maxStep / distance) : target;
        if (to != from) t->setPosition(to);
        const engine::Vec3 left = target - to;
        if (glm::dot(left, left) < kArrivalDistance * kArrivalDistance) {
            // A token pops on arrival and then puts itself away; anything else goes at once.
            if (auto* pop = pickable->GetComponent<TokenPop>())
                pop->Pop(transform());
            else
                pickable->gameObject()->SetActive(false);
            movingPickables.erase(movingPickables.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void ConsumablePickUpCollector::LoadingLevel() {
    // Left alone they would hang in the air of the new level.
    for (auto& ref : movingPickables)
        if (auto* pickable = ref.get()) pickable->gameObject()->SetActive(false);
    movingPickables.clear();
}
