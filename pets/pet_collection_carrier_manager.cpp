/*
 * Hides whatever physics box queries find on a stretch of track and moves a carrier object back
 * and forth between two points. SetupCarrier starts both tasks, while ClearArea switches off the
 * listed objects and starts only the clearing. Both store the callback first, and PetCarrierTouch
 * reaches it through PlayerHitCarrier. The clearing task settles the template on ground once, then
 * sweeps around that place again and again. OnDestroy reports the end through onGone.
 */
#include "pets/pet_collection_carrier_manager.h"

#include <algorithm>
#include <span>

#include "platform/random.h"
#include "platform/time.h"
#include "run_objects/power_ups/area_clearing.h"

namespace {
// The stretch a template clears: the width of the track and beyond, half a segment each way.
const engine::Vec3 kObstacleReach{60, 2, 30};
// Reach is measured from a centre 1 above the template, so on level track pick-ups are found from
// 9 below it to 11 above, but obstacles and portals only from 1 below to 3 above.
const engine::Vec3 kPickupReach{60, 10, 30};
const engine::Vec3 kPortalReach{60, 2, 30};
constexpr float kGroundProbeLength = 1.1f;
}  // namespace

void PetCollectionCarrierManager::SetupCarrier(std::function<void()> callback,
                                               engine::Transform* levelParent) {
    callbackReference = std::move(callback);
    levelParent_ = levelParent;
    tasks().Start(Hover());
    tasks().Start(ClearingLoop());
}

void PetCollectionCarrierManager::ClearArea(std::function<void()> callback, engine::Transform* levelParent) {
    callbackReference = std::move(callback);
    levelParent_ = levelParent;
    for (const auto& thing : notactiveThings)
        if (engine::GameObject* t = thing.get()) t->SetActive(false);
    tasks().Start(ClearingLoop());
}

void PetCollectionCarrierManager::PlayerHitCarrier() {
    if (callbackReference) callbackReference();
}

bool PetCollectionCarrierManager::MoveToSafeGround() {
    const engine::Vec3 placed = transform()->position();
    engine::RaycastHit hit;
    // Each probe starts 1 above the candidate point and reaches 1.1 down, so ground counts from 1
    // above that point to 0.1 below it. The template takes the candidate point, not the hit point,
    // and so keeps its height.
    for (float ahead = 0; ahead <= safeGroundSearch; ahead += 1) {
        const engine::Vec3 p = placed + engine::Vec3(0, 0, ahead);
        if (engine::Physics::Raycast(p + engine::Vec3(0, 1, 0), {0, -1, 0}, hit, kGroundProbeLength,
                                     groundLayerMask)) {
            transform()->setPosition(p);
            return true;
        }
    }
    return false;
}

void PetCollectionCarrierManager::Sweep() {
    const engine::Vec3 centre = transform()->position() + engine::Vec3(0, 1, 0);
    const engine::Quat turn = transform()->rotation();
    const int obstacles =
        engine::Physics::OverlapBox(centre, kObstacleReach, obstacleColliders_, turn, obstacleLayerMask,
                                    engine::QueryTriggerInteraction::Collide);
    if (obstacles == 0) return;  // nothing in the way: pick-ups and portals stay
    const int pickups =
        engine::Physics::OverlapBox(centre, kPickupReach, pickupColliders_, turn, pickupLayerMask,
                                    engine::QueryTriggerInteraction::Collide);
    const int portals =
        engine::Physics::OverlapBox(centre, kPortalReach, portalColliders_, turn, portalLayerMask,
                                    engine::QueryTriggerInteraction::Collide);
    // Only the first `portals` entries belong to this sweep. Those behind them are left from
    // earlier sweeps and may point at colliders that no longer exist; the same holds for the other
    // two buffers.
    for (engine::Collider* portal : std::span(portalColliders_).first(static_cast<size_t>(portals)))
        if (auto* disabler = portal->gameObject()->GetComponentInParent<PortalDisabler>())
            disabler->DisablePortal();
    for (engine::Collider* obstacle : std::span(obstacleColliders_).first(static_cast<size_t>(obstacles))) {
        if (auto* owner = obstacle->gameObject()->GetComponentInParent<LinkedChildrenOwner>())
            owner->SetActiveChildren(false);
        // The obstacle's own root on its segment (never the segment or the level above it).
        ObstacleRootBelowSegment(*obstacle)->SetActive(false);
    }
    for (engine::Collider* pickup : std::span(pickupColliders_).first(static_cast<size_t>(pickups)))
        pickup->gameObject()->SetActive(false);
}

engine::Task PetCollectionCarrierManager::ClearingLoop() {
    // A second SetupCarrier or ClearArea call must not start a second loop, so the flag is never
    // cleared.
    if (clearing_) co_return;
    clearing_ = true;
    MoveToSafeGround();
    while (true) {
        Sweep();
        co_await engine::WaitSeconds(kSweepSeconds);
    }
}

engine::Task PetCollectionCarrierManager::Hover() {
    while (startPos && endPos && petCarrier) {
        co_await Leg(startPos->transform()->localPosition());
        co_await Leg(endPos->transform()->localPosition());
    }
}

engine::Task PetCollectionCarrierManager::Leg(engine::Vec3 target) {
    // The floor of 0.05 makes the loop below run at least once. With a range of (0, 0) Leg would
    // otherwise never wait for a frame, and Hover would spin without giving control back.
    const float seconds = std::max(engine::Random::Range(durationRange.x, durationRange.y), 0.05f);
    const engine::Vec3 from = petCarrier ? petCarrier->transform()->localPosition() : target;
    // Constant speed towards where the target was when the leg began; always a frame at least.
    for (float t = 0; t < seconds;) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        // Fetched again after each wait, because the carrier can be destroyed while this task is
        // suspended.
        engine::GameObject* carrier = petCarrier.get();
        if (!carrier) co_return;
        carrier->transform()->setLocalPosition(glm::mix(from, target, std::min(t / seconds, 1.0f)));
    }
}

void PetCollectionCarrierManager::OnDestroy() {
    if (auto gone = std::move(onGone)) gone();
}

void PetCarrierTouch::OnTriggerEnter(engine::Collider& other) {
    if (carrier && other.gameObject()->layer == runnerLayer) carrier->PlayerHitCarrier();
}
