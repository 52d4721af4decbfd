#pragma once
// Rigid-body physics on scene objects: a sphere body, box and sphere colliders, triggers, layer masks,
// ray/line casts and overlap queries, contact and trigger callbacks.
//
// Colliders take their pose from their object's transform (scale and mirroring included) and join the
// physics world while enabled. The engine calls Physics::Step once per physics step, after the
// components' FixedUpdate: transforms moved since the last step are read, bodies are moved, their
// transforms written back, and then OnCollisionEnter / OnTriggerEnter / Stay / Exit go to the enabled
// components of both objects involved, in a fixed order. Layers are the objects' `layer` (0-31).
#include <cstdint>
#include <memory>
#include <span>

#include "platform/math.h"
#include "platform/scene.h"

namespace engine {

class Rigidbody;

using LayerMask = uint32_t;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

/// Position and rotation locks of a body, combinable with | (bit values as in common engines).
enum RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) != 0;
}

/// Base of the collision shapes. Disabling the component takes the shape out of the world.
///
/// The world keeps its own copy of every shape. It re-reads a collider when its object moves
/// (or an ancestor does), when its object's layer changes, or when one of the collider's own
/// settings changes through the setters below (counted by changeCount()); nothing else is read
/// again, so the settings have no public fields.
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool isTrigger);

    /// The body this collider belongs to: a Rigidbody on its object or an ancestor.
    Rigidbody* attachedRigidbody() const;
    /// Id in the physics world while registered, 0 otherwise.
    uint32_t colliderId() const { return id_; }
    /// Bumped by every change of the collider's settings (trigger, centre, size, radius).
    uint32_t changeCount() const { return changes_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    enum class ShapeKind { Box, Sphere };
    explicit Collider(ShapeKind kind) : shapeKind_(kind) {}
    /// A setting changed: counted, and the world re-reads the collider before its next look.
    void SettingsChanged();

private:
    friend struct PhysicsAccess;
    // Known without a dynamic_cast: the sync reads colliders on every step and query.
    ShapeKind shapeKind_;
    bool isTrigger_ = false;
    uint32_t id_ = 0;
    uint32_t changes_ = 0;
    // The next registered collider on the same object (see Transform).
    Collider* nextOnObject_ = nullptr;
    // What the world last saw, to push only changes.
    uint64_t syncedVersion_ = 0;
    uint32_t syncedChanges_ = 0;
    int syncedLayer_ = -1;
};

/// An oriented box: centre and size in the object's local space.
class BoxCollider : public Collider, public Cloneable {
public:
    BoxCollider() : Collider(ShapeKind::Box) {}
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& size);
    std::shared_ptr<Component> CloneComponent() const override;

private:
    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
};

/// A sphere: centre in local space; the radius grows with the largest scale axis.
class SphereCollider : public Collider, public Cloneable {
public:
    SphereCollider() : Collider(ShapeKind::Sphere) {}
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);
    float radius() const { return radius_; }
    void setRadius(float radius);
    std::shared_ptr<Component> CloneComponent() const override;

private:
    Vec3 center_{0.0f};
    float radius_ = 0.5f;
};

/// The dynamic sphere body of an object; its shape is the SphereCollider on the same object. The body
/// never rotates; rotation constraints are kept for callers that set them.
class Rigidbody : public Component, public Cloneable {
public:
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    /// Stored for callers; the sphere body does not spin.
    Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(const Vec3& w) { angularVelocity_ = w; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    /// A kinematic body is not moved by velocity, gravity or contacts; move its transform instead.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);
    /// The body's position in the world (its object's position after the last step).
    Vec3 position() const;

    uint32_t bodyId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::shared_ptr<Component> CloneComponent() const override;

private:
    friend struct PhysicsAccess;
    uint32_t id_ = 0;
    uint64_t syncedVersion_ = 0;
    int syncedLayer_ = -1;
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
};

/// Trigger shapes added to a model's nodes while the game runs (the touch zones of a shown pet).
/// Sizes are in the node's own units, so they grow and shrink with its scale and its parents'.
/// They join the physics world at once: the next query sees them.
BoxCollider* AddTriggerBox(GameObject* node, const Vec3& size);
SphereCollider* AddTriggerSphere(GameObject* node, float radius);

struct ContactPoint {
    Vec3 point{0.0f};
    /// Points from the other collider towards the receiving object.
    Vec3 normal{0.0f};
};

/// What OnCollisionEnter receives: the other collider and where they touch.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec3 point{0.0f};
    /// Points from `collider` towards the receiving object.
    Vec3 normal{0.0f};

    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
    int contactCount() const { return 1; }
    ContactPoint GetContact(int) const { return {point, normal}; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    /// Surface normal, facing the ray's origin.
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

class Physics {
public:
    static constexpr LayerMask AllLayers = 0xFFFFFFFFu;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr LayerMask DefaultRaycastLayers = ~(LayerMask{1} << IgnoreRaycastLayer);
    static constexpr LayerMask LayerBit(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask{1} << layer : LayerMask{0};
    }

    static Vec3 gravity();
    static void setGravity(const Vec3& g);

    /// Bodies on layer `a` pass through colliders on layer `b` (and the other way round).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    /// First hit along the ray; a ray starting inside a shape does not report it.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit,
                         LayerMask layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    /// Colliders overlapping the sphere, lowest ids first, at most results.size(); returns the count.
    static int OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results,
                             LayerMask layerMask = AllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static int OverlapBox(const Vec3& center, const Vec3& halfExtents, std::span<Collider*> results,
                          const Quat& orientation = Quat(1, 0, 0, 0), LayerMask layerMask = AllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// Unrotated boxes side by side, one per lane say, in one look: box k's colliders, as
    /// OverlapBox gives them, go to results[k] and their number to counts[k]. At most
    /// kMaxBoxesAtOnce boxes are looked at; counts of any others are 0.
    static constexpr size_t kMaxBoxesAtOnce = 8;
    static void OverlapBoxes(std::span<const Vec3> centers, std::span<const Vec3> halfExtents,
                             std::span<const std::span<Collider*>> results, std::span<int> counts,
                             LayerMask layerMask = AllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    /// Engine side: one physics step (sync poses, move bodies, write back, dispatch callbacks).
    static void Step(float dt);
    /// Engine side: forget every body and collider, default gravity and layers (tests).
    static void Reset();
};

}  // namespace engine
