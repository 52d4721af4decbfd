#include "runner/infinite_runner_physics_controller.h"

#include "foundation/logger.h"
#include "platform/time.h"
#include "runner/infinite_runner_character_controller.h"

void InfiniteRunnerPhysicsController::Awake() {
    if (!useEnginePhysics) {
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
    baseCollider->radius = radius;
    baseCollider->center = {0, centreHeight, 0};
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
    if (!(length > 0)) return std::nullopt;
    const engine::Vec3 dir = span / length;
    engine::Vec3 start = from;
    for (int i = 0; i < 4; ++i) {
        engine::RaycastHit hit;
        if (!engine::Physics::Linecast(start, to, hit, mask)) return std::nullopt;
        if (!hit.collider || hit.collider->gameObject() != gameObject()) {
            hit.distance = glm::dot(hit.point - from, dir);
            return hit;
        }
        start = hit.point + dir * 1e-3f;
        if (glm::dot(to - start, dir) <= 0) return std::nullopt;
    }
    return std::nullopt;
}

bool InfiniteRunnerPhysicsController::RunnerAlive() const {
    return characterController && characterController->State().IsAlive;
}

void InfiniteRunnerPhysicsController::FixedUpdate() {
    ProbeGround();
    TestGround();
    TestStall();
    TestFallOut();
    if (hardHitFound) {
        hardHitFound = false;
        if (characterHardHitEvent) characterHardHitEvent->Raise();
    }
    if (softHitFound) {
        softHitFound = false;
        if (characterSoftHitEvent) characterSoftHitEvent->Raise();
    }
}

void InfiniteRunnerPhysicsController::TestFallOut() {
    if (isGround) fellOut = false;
    if (fellOut || !RunnerAlive() || characterController->State().IsFlying) return;
    const engine::Vec3 p = transform()->position();
    if (p.y > basePosition.y - fallOutDepth) return;
    fellOut = true;
    Logger::LogWarning("Runner fell off the track at z=" + std::to_string(static_cast<int>(p.z)) +
                       ": nothing under it to land on");
    hardHitFound = true;
}

void InfiniteRunnerPhysicsController::ProbeGround() {
    const engine::Vec3 p = transform()->position();
    const auto hit = CastSkippingSelf(p - lineDown, p + 5.0f * lineDown, groundLayer);
    if (hit && isGround) basePosition.y = hit->point.y;
}

void InfiniteRunnerPhysicsController::TestGround() {
    const float dt = engine::Time::fixedDeltaTime();
    engine::Vec3 p = transform()->position();
    const auto hit = CastToGround(p - lineDown, p + 2.0f * lineDown);
    if (hit) {
        if (!isGround) {
            isGround = true;
            velocity = engine::Vec3(0.0f);
        }
        if (!useEnginePhysics && useGravity) {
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
            velocity += gravity * dt;
            transform()->setPosition(p + velocity * dt);
        }
    }
}

void InfiniteRunnerPhysicsController::TestStall() {
    if (!physicsErrorCheck) return;
    if (!(RunnerAlive() && useEnginePhysics && UseGravity() && !Kinematic())) {
        prevZPos = std::numeric_limits<float>::lowest();
        penaltyCounter = 0;
        return;
    }
    const float z = transform()->position().z;
    if (z <= prevZPos + epsilon) {
        ++penaltyCounter;
        if (penaltyCounter > 2) {
            if (!collisionTracker) Logger::LogError("Hard hit by physics correction", gameObject());
            hardHitFound = true;
            LogObstacleHit(collisionTracker);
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

void InfiniteRunnerPhysicsController::LogObstacleHit(const engine::Ref<engine::GameObject>& obstacleHit) {
    const CrashReport report = MakeCrashReport(obstacleHit, playSessionData, levelBlockOf);
    Logger::Log(DescribeCrash(report), gameObject());
    if (onCrash) onCrash(report);
    collisionTracker.reset();
}
