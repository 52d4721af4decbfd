/*
 * Moves the runner either through the engine's rigidbody or with its own velocity and gravity, as
 * useEnginePhysics chooses, and detects the hits. Each FixedUpdate measures the ground and then
 * tests for a stall and for a fall off the track. These tests and OnCollisionEnter only set the
 * hard and soft hit flags, and the end of the step turns them into events. collisionTracker
 * carries the last obstacle met head-on from the collision callback to the stall test, which names
 * it in the crash report.
 */
#include "runner/infinite_runner_physics_controller.h"

#include <algorithm>
#include <array>

#include "foundation/logger.h"
#include "platform/time.h"
#include "runner/infinite_runner_character_controller.h"

void InfiniteRunnerPhysicsController::Awake() {
    if (!useEnginePhysics) {
        // When the runner moves itself, the engine must not push it as well, so the collider goes
        // and the body is frozen. SetBaseCollider and FindBlockingObstacle then do nothing, as
        // they need the collider.
        if (baseCollider) engine::Destroy(baseCollider);
        baseCollider = nullptr;
        if (characterRigidbody) characterRigidbody->setConstraints(engine::RigidbodyConstraints::FreezeAll);
    }
    basePosition = transform()->position();
}

engine::Vec3 InfiniteRunnerPhysicsController::Velocity() const {
    if (useEnginePhysics) return characterRigidbody ? characterRigidbody->velocity() : engine::Vec3(0.0f);
    return velocity;
}

void InfiniteRunnerPhysicsController::SetVelocity(const engine::Vec3& v) {
    if (useEnginePhysics) {
        if (characterRigidbody) characterRigidbody->setVelocity(v);
    } else {
        velocity = v;
    }
}

bool InfiniteRunnerPhysicsController::UseGravity() const {
    if (useEnginePhysics) return characterRigidbody && characterRigidbody->useGravity();
    return useGravity;
}

void InfiniteRunnerPhysicsController::SetUseGravity(bool on) {
    if (useEnginePhysics) {
        if (characterRigidbody) characterRigidbody->setUseGravity(on);
    } else {
        useGravity = on;
    }
}

bool InfiniteRunnerPhysicsController::Kinematic() const {
    if (useEnginePhysics) return characterRigidbody && characterRigidbody->isKinematic();
    // A runner that moves itself counts as kinematic, since no engine forces act on it.
    return true;
}

void InfiniteRunnerPhysicsController::SetKinematic(bool on) {
    if (useEnginePhysics && characterRigidbody) characterRigidbody->setIsKinematic(on);
}

void InfiniteRunnerPhysicsController::SetPosition(const engine::Vec3& p) {
    transform()->setPosition(p);
}

void InfiniteRunnerPhysicsController::SetBaseCollider(float radius, float centreHeight) {
    if (!baseCollider) return;
    baseCollider->setRadius(radius);
    baseCollider->setCenter({0, centreHeight, 0});
}

std::optional<engine::RaycastHit> InfiniteRunnerPhysicsController::CastToGround(
    const engine::Vec3& from, const engine::Vec3& to) const {
    return CastSkippingSelf(from, to, engine::Physics::DefaultRaycastLayers);
}

std::optional<engine::RaycastHit> InfiniteRunnerPhysicsController::CastSkippingSelf(
    const engine::Vec3& from, const engine::Vec3& to, engine::LayerMask mask) const {
    // The runner's own sphere may lie across the line (a sliding runner's shrunk sphere sits
    // below the line's start): step past it and cast on. A cast that starts inside a shape skips it.
    const engine::Vec3 span = to - from;
    const float length = glm::length(span);
    // Written as a negation so that a NaN length is rejected along with zero, before the division
    // below.
    if (!(length > 0)) return std::nullopt;
    const engine::Vec3 dir = span / length;
    engine::Vec3 start = from;
    // At most four casts, which bounds the loop if the runner's own shapes keep being hit.
    for (int i = 0; i < 4; ++i) {
        engine::RaycastHit hit;
        if (!engine::Physics::Linecast(start, to, hit, mask)) return std::nullopt;
        if (!hit.collider || hit.collider->gameObject() != gameObject()) {
            // The distance is measured again from the original start, since a later cast begins
            // further on. If the cast restarts at 0.6 and hits 0.9 beyond that, the result is 1.5.
            hit.distance = glm::dot(hit.point - from, dir);
            return hit;
        }
        // Restarts just past the runner's own surface, so the same point is not hit again. The
        // check below ends the search once this passes the far end.
        start = hit.point + dir * 1e-3f;
        if (glm::dot(to - start, dir) <= 0) return std::nullopt;
    }
    return std::nullopt;
}

bool InfiniteRunnerPhysicsController::RunnerAlive() const {
    return characterController && characterController->State().IsAlive;
}

void InfiniteRunnerPhysicsController::FixedUpdate() {
    // The order matters: ProbeGround still sees the ground flag of the previous step, TestGround
    // renews it, and TestFallOut relies on the new value.
    ProbeGround();
    TestGround();
    TestStall();
    TestFallOut();
    if (hardHitFound) {
        // Each flag is cleared before its event is raised, so a hit that a listener causes is kept
        // for the next step. Several hits within one step raise a single event.
        hardHitFound = false;
        if (characterHardHitEvent) characterHardHitEvent->Raise();
    }
    if (softHitFound) {
        softHitFound = false;
        if (characterSoftHitEvent) characterSoftHitEvent->Raise();
    }
}

void InfiniteRunnerPhysicsController::TestFallOut() {
    // fellOut holds until the runner touches ground again, so one fall reports one hard hit.
    if (isGround) fellOut = false;
    if (fellOut || !RunnerAlive() || characterController->State().IsFlying) return;
    const engine::Vec3 p = transform()->position();
    // Measured from the last recorded ground height. With a base height of 2 and a depth of 10,
    // the fall counts from y = -8 downwards.
    if (p.y > basePosition.y - fallOutDepth) return;
    fellOut = true;
    Logger::LogWarning("Runner fell off the track at z=" + std::to_string(static_cast<int>(p.z)) +
                       ": nothing under it to land on");
    hardHitFound = true;
}

void InfiniteRunnerPhysicsController::ProbeGround() {
    const engine::Vec3 p = transform()->position();
    // The line starts one lineDown above the runner and ends five below. For a lineDown of (0,
    // -0.5, 0) that is from 0.5 above to 2.5 below.
    const auto hit = CastSkippingSelf(p - lineDown, p + 5.0f * lineDown, groundLayer);
    // The base height is left alone in the air, so the fall test and the revive refer to ground
    // the runner has stood on.
    if (hit && isGround) basePosition.y = hit->point.y;
}

void InfiniteRunnerPhysicsController::TestGround() {
    const float dt = engine::Time::fixedDeltaTime();
    engine::Vec3 p = transform()->position();
    const auto hit = CastToGround(p - lineDown, p + 2.0f * lineDown);
    if (hit) {
        if (!isGround) {
            isGround = true;
            // Landing drops the speed gathered in the fall, which would otherwise carry over to
            // the next time the runner leaves the ground.
            velocity = engine::Vec3(0.0f);
        }
        if (!useEnginePhysics && useGravity) {
            // A rising runner may still have ground within reach of the line. Snapping it down
            // would cancel the take-off, so it keeps moving under gravity; otherwise it is set on
            // the hit point.
            if (velocity.y > 0) {
                velocity += gravity * dt;
                p += velocity * dt;
            } else {
                p.y = hit->point.y;
            }
            transform()->setPosition(p);
        }
    } else {
        isGround = false;
        if (!useEnginePhysics && useGravity) {
            // Speed is updated before position. With gravity -10, a step of 0.02 s and a vertical
            // speed of 5, the speed becomes 4.8 and the runner rises 0.096.
            velocity += gravity * dt;
            transform()->setPosition(p + velocity * dt);
        }
    }
}

void InfiniteRunnerPhysicsController::TestStall() {
    if (!physicsErrorCheck) return;
    if (!(RunnerAlive() && useEnginePhysics && UseGravity() && !Kinematic())) {
        // The lowest float makes the first step after a pause count as progress, so a revived
        // runner is not judged against its old position.
        prevZPos = std::numeric_limits<float>::lowest();
        penaltyCounter = 0;
        return;
    }
    const float z = transform()->position().z;
    if (z <= prevZPos + epsilon) {
        ++penaltyCounter;
        // The third stalled step in a row counts as a crash, and any step that gains more than
        // epsilon in z starts the count again. One or two slow steps are therefore forgiven.
        if (penaltyCounter > 2) {
            // A contact at an angle (the lower edge of a beam) names nothing; the runner is then
            // still pressed against what stopped it.
            engine::Ref<engine::GameObject> obstacle = collisionTracker;
            if (!obstacle) obstacle = engine::Ref<engine::GameObject>(FindBlockingObstacle());
            if (!obstacle) Logger::LogError("Hard hit by physics correction", gameObject());
            hardHitFound = true;
            LogObstacleHit(obstacle);
        }
    } else {
        penaltyCounter = 0;
    }
    prevZPos = z;
}

void InfiniteRunnerPhysicsController::OnCollisionEnter(const engine::Collision& collision) {
    for (int i = 0; i < collision.contactCount(); ++i) {
        switch (ClassifyContact(collision.GetContact(i).normal, coverage)) {
            case ContactKind::HeadOn:
                // Only remembers the obstacle; the hard hit itself comes from TestStall once the
                // runner stops advancing. With several head-on contacts the last one is kept.
                collisionTracker = engine::Ref<engine::GameObject>(collision.gameObject());
                break;
            case ContactKind::Side:
                softHitFound = true;
                break;
            case ContactKind::Frontal:
            case ContactKind::Ignored:
                break;
        }
    }
}

namespace {
// Colliders this close to the runner's sphere count as touching it (the engine keeps resting
// contacts within a hundredth of a unit).
constexpr float kTouchMargin = 0.05f;

// The direction from the nearest point of `collider` towards `centre`: the contact normal the
// engine would report. Zero when the centre is inside the collider.
engine::Vec3 NormalTowards(const engine::Collider& collider, const engine::Vec3& centre) {
    const engine::Transform* t = collider.transform();
    // Shapes other than boxes and spheres keep this value and give a zero normal, which
    // FindBlockingObstacle reads as a hit from straight ahead.
    engine::Vec3 nearest = centre;
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        const engine::Vec3 local = t->InverseTransformPoint(centre);
        const engine::Vec3 half = 0.5f * glm::abs(box->size());
        // Clamping in the box's own space gives its nearest point even when the box is turned. For
        // half sizes of 1, a local centre of (0, 0, -3) clamps to (0, 0, -1).
        nearest = t->TransformPoint(glm::clamp(local, box->center() - half, box->center() + half));
    } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        nearest = t->TransformPoint(sphere->center());
    }
    const engine::Vec3 d = centre - nearest;
    const float length = glm::length(d);
    return length > 1e-6f ? d / length : engine::Vec3(0.0f);
}
}  // namespace

engine::GameObject* InfiniteRunnerPhysicsController::FindBlockingObstacle() const {
    if (!baseCollider) return nullptr;
    const engine::Vec3 scale = glm::abs(transform()->lossyScale());
    // The largest axis scales the radius: 0.5 under a scale of (1, 2, 1) becomes 1.
    const float radius = baseCollider->radius() * std::max({scale.x, scale.y, scale.z});
    const engine::Vec3 centre = transform()->TransformPoint(baseCollider->center());
    std::array<engine::Collider*, 16> touching{};
    const int n = engine::Physics::OverlapSphere(centre, radius + kTouchMargin, touching, obstacleLayer,
                                                 engine::QueryTriggerInteraction::Ignore);
    engine::GameObject* best = nullptr;
    float bestFront = 0;
    for (int i = 0; i < n; ++i) {
        engine::Collider* c = touching[static_cast<size_t>(i)];
        if (c->gameObject() == gameObject()) continue;
        engine::Vec3 normal = NormalTowards(*c, centre);
        // A runner whose centre is inside the collider has run straight into it.
        if (normal == engine::Vec3(0.0f)) normal = -engine::kForward;
        const ContactKind kind = ClassifyContact(normal, coverage);
        if (kind != ContactKind::HeadOn && kind != ContactKind::Frontal) continue;
        // The most squarely faced obstacle wins: a normal of (0, 0, -1) scores 1 and (0.6, 0,
        // -0.8) scores 0.8. On a tie the first one found stays.
        const float front = -glm::dot(normal, engine::kForward);
        if (!best || front > bestFront) {
            best = c->gameObject();
            bestFront = front;
        }
    }
    return best;
}

void InfiniteRunnerPhysicsController::LogObstacleHit(const engine::Ref<engine::GameObject>& obstacleHit) {
    const CrashReport report = MakeCrashReport(obstacleHit, playSessionData, levelBlockOf, obstacleKindOf);
    Logger::Log(DescribeCrash(report), gameObject());
    if (onCrash) onCrash(report);
    // Forgotten once reported, so a later crash does not name this obstacle again.
    collisionTracker.reset();
}
