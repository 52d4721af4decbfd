#pragma once
// Identifiers, layer masks and the result records of the collision layer.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics {

/// Ids are handed out in increasing order and never reused, so sorting by id gives a stable order.
using ColliderId = uint32_t;
using BodyId = uint32_t;
constexpr uint32_t kNoId = 0;

/// One bit per layer (0-31).
using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr int kLayerCount = 32;
constexpr LayerMask LayerBit(int layer) {
    return (layer >= 0 && layer < kLayerCount) ? (LayerMask{1} << layer) : LayerMask{0};
}

/// Whether a query also reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

/// Position locks of a body, combinable.
enum AxisLock : uint8_t { kLockNone = 0, kLockX = 1, kLockY = 2, kLockZ = 4, kLockAll = 7 };

enum class ShapeKind { Box, Sphere };

/// An oriented box; halfExtents are never negative (mirroring is folded into the rotation).
struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 halfExtents{0.5f};
};

struct SphereShape {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

/// First hit of a ray or line cast.
struct RayHit {
    ColliderId collider = kNoId;
    glm::vec3 point{0.0f};
    /// Surface normal at the hit, facing the ray's origin side.
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

/// A body started touching a solid collider this step.
struct ContactEvent {
    BodyId body = kNoId;
    ColliderId collider = kNoId;
    glm::vec3 point{0.0f};
    /// Points from the collider towards the body.
    glm::vec3 normal{0.0f};
};

enum class TriggerPhase { Enter, Stay, Exit };

struct TriggerEvent {
    BodyId body = kNoId;
    ColliderId collider = kNoId;
    TriggerPhase phase = TriggerPhase::Enter;
};

}  // namespace engine::physics
