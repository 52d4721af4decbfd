#pragma once
// The runner's body: ground test and ground height, gravity when the game integrates itself, and
// the two outcomes of contacts. A side contact is a soft hit; a hard hit is declared when forward
// progress stalls for three physics steps in a row (the head-on contact seen last only names the
// obstacle for the crash report; without one, what is pressed against the runner's front is
// named). A runner that drops far below the last ground it stood on has left the track (nothing
// under it to land on): that is a hard hit too, so a run can never go on falling for ever.
//
// Events it raises:
//   characterSoftHitEvent  -> expected response: the controller's InverseActions
//   characterHardHitEvent  -> expected response: the lives rule's LiveLost
#include <functional>
#include <limits>
#include <optional>

#include "foundation/game_event.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "runner/contact_classifier.h"
#include "runner/crash_report.h"

class GamePlaySession;
class InfiniteRunnerCharacterController;

class InfiniteRunnerPhysicsController : public engine::Component {
public:
    engine::Rigidbody* characterRigidbody = nullptr;
    engine::SphereCollider* baseCollider = nullptr;
    /// Engine mode (the engine moves the body) or the game's own integration.
    bool useEnginePhysics = true;
    bool useGravity = true;
    engine::Vec3 gravity{0, -9.81f, 0};
    engine::LayerMask groundLayer = engine::Physics::DefaultRaycastLayers;
    engine::Vec3 lineDown{0, -1, 0};
    ContactCoverage coverage;
    GameEvent* characterSoftHitEvent = nullptr;
    GameEvent* characterHardHitEvent = nullptr;
    const GamePlaySession* playSessionData = nullptr;
    engine::Vec3 velocity{0.0f};
    bool isGround = false;
    /// Its y is the last known ground height.
    engine::Vec3 basePosition{0.0f};
    bool physicsErrorCheck = true;
    float prevZPos = std::numeric_limits<float>::lowest();
    InfiniteRunnerCharacterController* characterController = nullptr;
    /// How far below the last ground a runner that is not flying may drop before the run counts it
    /// as fallen off the track.
    float fallOutDepth = 10.0f;
    bool fellOut = false;
    /// Least forward progress per physics step that is not a stall.
    float epsilon = 0.01f;
    int penaltyCounter = 0;
    bool softHitFound = false;
    bool hardHitFound = false;
    /// The obstacle of the last head-on contact (weak: a retired level may destroy it).
    engine::Ref<engine::GameObject> collisionTracker;
    /// Layers of what can stop the runner; a stall with no head-on contact looks here for what it
    /// is pressed against.
    engine::LayerMask obstacleLayer = engine::Physics::DefaultRaycastLayers;
    LevelBlockLookup levelBlockOf;
    ObstacleKindLookup obstacleKindOf;
    /// Told of every crash report (analytics).
    std::function<void(const CrashReport&)> onCrash;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::Vec3 Velocity() const;
    void SetVelocity(const engine::Vec3& v);
    bool UseGravity() const;
    void SetUseGravity(bool on);
    bool Kinematic() const;
    void SetKinematic(bool on);
    bool IsGround() const { return isGround; }
    void SetIsGround(bool on) { isGround = on; }
    engine::Vec3 BasePosition() const { return basePosition; }
    engine::SphereCollider* BaseCollider() const { return baseCollider; }

    /// Moves the runner (the body follows its transform).
    void SetPosition(const engine::Vec3& p);
    /// Radius and centre height of the base collider (the slide halves them).
    void SetBaseCollider(float radius, float centreHeight);
    /// A line cast against everything but the ignore-ray-cast layer and the runner itself.
    std::optional<engine::RaycastHit> CastToGround(const engine::Vec3& from, const engine::Vec3& to) const;

    void LogObstacleHit(const engine::Ref<engine::GameObject>& obstacleHit);
    /// The collider touching the runner's sphere that stands most squarely in its way (a contact
    /// that is frontal, though maybe not square enough to have named the obstacle, such as the lower
    /// edge of a beam), or null when nothing in front touches it.
    engine::GameObject* FindBlockingObstacle() const;

private:
    void TestFallOut();
    std::optional<engine::RaycastHit> CastSkippingSelf(const engine::Vec3& from, const engine::Vec3& to,
                                                       engine::LayerMask mask) const;
    void ProbeGround();
    void TestGround();
    void TestStall();
    bool RunnerAlive() const;
};
