#pragma once
// The pet carrier's template, placed on a track segment when the pet meter is full. It clears a
// stretch of track: it settles on ground, then every second hides the obstacles (and the
// pick-ups among them) within its reach. The template on the last segment also shows the carrier
// itself floating from one side of the track to the other; running into it calls the kept action.
//
// Mended fault: the walk to safe ground looks at most `safeGroundSearch` units ahead; with no
// ground there it stays where it was placed.
//
// The sweeps reuse fixed buffers: they allocate nothing.
#include <array>
#include <functional>
#include <vector>

#include "platform/physics.h"
#include "platform/scene.h"

class PetCollectionCarrierManager : public engine::Component {
public:
    static constexpr int kSweepBuffer = 64;
    static constexpr float kSweepSeconds = 1.0f;

    engine::LayerMask groundLayerMask = 0;
    engine::LayerMask obstacleLayerMask = 0;
    engine::LayerMask pickupLayerMask = 0;
    engine::LayerMask portalLayerMask = 0;
    /// The floating carrier and the two ends of its hover.
    engine::Ref<engine::GameObject> petCarrier;
    engine::Ref<engine::GameObject> startPos;
    engine::Ref<engine::GameObject> endPos;
    /// Seconds (min, max) of one leg of the hover.
    engine::Vec2 durationRange{1.5f, 2.5f};
    /// Hidden when the template only clears its stretch.
    std::vector<engine::Ref<engine::GameObject>> notactiveThings;
    /// Called when the runner touches the carrier.
    std::function<void()> callbackReference;
    float safeGroundSearch = 60;
    /// Told when the template goes away (with its segment, or when the carrier was caught).
    std::function<void()> onGone;

    /// Keeps the action, starts the hover and clears the stretch.
    void SetupCarrier(std::function<void()> callback, engine::Transform* levelParent);
    /// Keeps the action, hides the carrier and only clears the stretch.
    void ClearArea(std::function<void()> callback, engine::Transform* levelParent);
    /// The carrier's touch trigger calls this.
    void PlayerHitCarrier();

    /// One sweep of the stretch (ClearArea's task runs it every second).
    void Sweep();
    /// Moves the template onto the first ground at or ahead of it within reach; false (and the
    /// template stays) when there is none.
    bool MoveToSafeGround();

    void OnDestroy() override;

private:
    engine::Task ClearingLoop();
    engine::Task Hover();
    engine::Task Leg(engine::Vec3 target);

    engine::Transform* levelParent_ = nullptr;
    std::array<engine::Collider*, kSweepBuffer> obstacleColliders_{};
    std::array<engine::Collider*, kSweepBuffer> pickupColliders_{};
    std::array<engine::Collider*, kSweepBuffer> portalColliders_{};
    bool clearing_ = false;
};

/// The carrier's touch volume: the runner entering it catches the carrier.
class PetCarrierTouch : public engine::Component {
public:
    PetCollectionCarrierManager* carrier = nullptr;
    /// Only a collider on this layer (the runner's) catches it.
    int runnerLayer = 0;
    void OnTriggerEnter(engine::Collider& other) override;
};
