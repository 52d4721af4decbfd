#pragma once
// A small deterministic collision world: sphere bodies among boxes and spheres.
//
// Not a general solver. Bodies do not rotate, bounce or rub; a contact only removes the part of the
// velocity that points into the surface. That gives exact outcomes the runner relies on: a landed body
// has vertical velocity exactly 0 and sits exactly on the top face, a head-on face contact stops
// forward motion, and coplanar boxes form one flat floor. Bodies are stepped in id order and every
// list of results is sorted (by id, or by distance then id), so equal input gives equal runs.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/broadphase.h"
#include "engine/physics/types.h"

namespace engine::physics {

struct ColliderDesc {
    ShapeKind shape = ShapeKind::Box;
    OrientedBox box;
    SphereShape sphere;
    int layer = 0;
    bool isTrigger = false;
    bool enabled = true;
    uint64_t userData = 0;
};

/// The one place where the collision layer tells a collider's shapes apart: calls `f` with the
/// collider's box or its sphere. Every shape test (bounds, overlaps, contacts, rays) goes through
/// here, and the shape functions are overloaded for each kind, so a new kind is added in one place.
template <class F>
decltype(auto) WithShape(const ColliderDesc& d, F&& f) {
    if (d.shape == ShapeKind::Box) return f(d.box);
    return f(d.sphere);
}

struct BodyDesc {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    bool useGravity = true;
    bool isKinematic = false;
    uint8_t lockedAxes = kLockNone;
    /// Layers of the colliders this body collides with and is triggered by.
    LayerMask collisionMask = kAllLayers;
    uint64_t userData = 0;
};

struct Body {
    BodyId id = kNoId;
    BodyDesc desc;
    /// The sphere collider that is the body's shape (kNoId: the body only falls and moves).
    ColliderId shape = kNoId;
    /// From the body's position to the centre of its sphere.
    glm::vec3 shapeOffset{0.0f};
};

class World {
public:
    World();
    /// Overlaps shallower than this are left alone, so rounding at a seam never nudges a body.
    static constexpr float kSlop = 1e-4f;
    /// A contact lasts while the body stays this close, so resting contacts do not flicker.
    static constexpr float kContactSkin = 1e-2f;

    void SetGravity(const glm::vec3& g) { gravity_ = g; }
    glm::vec3 gravity() const { return gravity_; }

    // Colliders.
    ColliderId AddCollider(const ColliderDesc& desc);
    /// Also detaches it from its body; pending trigger and contact state with it is dropped.
    bool RemoveCollider(ColliderId id);
    const ColliderDesc* collider(ColliderId id) const;
    size_t colliderCount() const { return colliders_.size() - removedColliders_; }
    void SetBox(ColliderId id, const OrientedBox& box);
    void SetSphere(ColliderId id, const SphereShape& sphere);
    void SetLayer(ColliderId id, int layer);
    void SetTrigger(ColliderId id, bool isTrigger);
    void SetEnabled(ColliderId id, bool enabled);
    void SetUserData(ColliderId id, uint64_t userData);
    /// A collider that belongs to a body (a part of the same object) never stops or triggers it.
    void SetOwner(ColliderId id, BodyId owner);

    // Bodies.
    BodyId AddBody(const BodyDesc& desc);
    bool RemoveBody(BodyId id);
    const Body* body(BodyId id) const;
    void SetPosition(BodyId id, const glm::vec3& position);
    void SetVelocity(BodyId id, const glm::vec3& velocity);
    void SetUseGravity(BodyId id, bool on);
    void SetKinematic(BodyId id, bool on);
    void SetLockedAxes(BodyId id, uint8_t locks);
    void SetCollisionMask(BodyId id, LayerMask mask);
    /// Make a sphere collider the body's shape; its centre then follows position + offset, and its
    /// radius (SetSphere) is the body's. kNoId detaches.
    bool AttachShape(BodyId id, ColliderId sphereCollider, const glm::vec3& offset);

    /// Advance every body by dt seconds and refresh the event lists.
    void Step(float dt);
    /// Contacts that began in the last Step, by body then collider id.
    const std::vector<ContactEvent>& contactEvents() const { return contactEvents_; }
    /// Trigger enter/stay/exit of the last Step, by body then collider id.
    const std::vector<TriggerEvent>& triggerEvents() const { return triggerEvents_; }
    /// Solid colliders a body is touching after the last Step, by id.
    std::span<const ColliderId> touching(BodyId id) const;

    // Queries. Disabled colliders are never reported; rays that start inside a shape skip it.
    std::optional<RayHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  LayerMask mask = kAllLayers,
                                  QueryTriggers triggers = QueryTriggers::Ignore) const;
    std::optional<RayHit> Linecast(const glm::vec3& from, const glm::vec3& to, LayerMask mask = kAllLayers,
                                   QueryTriggers triggers = QueryTriggers::Ignore) const;
    /// Fills `out` with the overlapping colliders of lowest id and returns how many it wrote.
    size_t OverlapSphere(const glm::vec3& center, float radius, LayerMask mask, std::span<ColliderId> out,
                         QueryTriggers triggers = QueryTriggers::Collide) const;
    size_t OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                      LayerMask mask, std::span<ColliderId> out,
                      QueryTriggers triggers = QueryTriggers::Collide) const;
    /// As above, giving each hit's `userData` instead of its id (the scene layer keeps its
    /// component there, so it needs no search by id).
    size_t OverlapSphereUserData(const glm::vec3& center, float radius, LayerMask mask,
                                 std::span<uint64_t> out,
                                 QueryTriggers triggers = QueryTriggers::Collide) const;
    size_t OverlapBoxUserData(const glm::vec3& center, const glm::vec3& halfExtents,
                              const glm::quat& rotation, LayerMask mask, std::span<uint64_t> out,
                              QueryTriggers triggers = QueryTriggers::Collide) const;
    /// Unrotated boxes side by side, such as one per lane, in one walk of the broadphase: box k's
    /// hits (the same as OverlapBoxUserData's) go to out[k], and counts[k] says how many. At most
    /// kMaxBoxesAtOnce boxes; each of `centers`, `halfExtents`, `out` and `counts` has one entry
    /// per box.
    static constexpr size_t kMaxBoxesAtOnce = 8;
    void OverlapBoxesUserData(std::span<const glm::vec3> centers, std::span<const glm::vec3> halfExtents,
                              LayerMask mask, std::span<const std::span<uint64_t>> out,
                              std::span<size_t> counts,
                              QueryTriggers triggers = QueryTriggers::Collide) const;

    void Clear();

private:
    struct ColliderSlot {
        ColliderId id = kNoId;
        ColliderDesc desc;
        BodyId body = kNoId;   // the body whose shape this is
        BodyId owner = kNoId;  // the body this collider is part of
        bool removed = false;  // gone; the slot is dropped by the next Compact
    };
    struct BodySlot {
        Body body;
        std::vector<ColliderId> contacts;  // sorted
        std::vector<ColliderId> triggers;  // sorted
    };
    struct Touch {
        uint32_t index;
        glm::vec3 point;
        glm::vec3 normal;
    };

    ColliderSlot* FindCollider(ColliderId id);
    const ColliderSlot* FindCollider(ColliderId id) const;
    int IndexOf(ColliderId id) const;
    BodySlot* FindBody(BodyId id);
    const BodySlot* FindBody(BodyId id) const;
    void PoseChanged(const ColliderSlot& slot);
    void SyncShape(BodySlot& b);
    /// Fills candidates_ with the slots whose bounds meet `box`; in id order when `byId`, otherwise
    /// in no particular order (queries that pick their own winners skip the sort).
    void Broadphase(const Aabb& box, bool byId = true) const;
    void RefreshBroadphase() const;
    /// The hits of an overlap query within `box`: the `limit` lowest slots, ascending, in hits_.
    template <class Inside>
    size_t LowestIdHits(const Aabb& box, LayerMask mask, QueryTriggers triggers, size_t limit,
                        Inside&& inside) const;
    size_t SphereHits(const glm::vec3& center, float radius, LayerMask mask, size_t limit,
                      QueryTriggers triggers) const;
    size_t BoxHits(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                   LayerMask mask, size_t limit, QueryTriggers triggers) const;
    void Compact();
    bool Accepts(const ColliderSlot& c, LayerMask mask, QueryTriggers triggers) const {
        return c.desc.enabled && (LayerBit(c.desc.layer) & mask) != 0 &&
               (triggers == QueryTriggers::Collide || !c.desc.isTrigger);
    }
    static bool PartOf(const ColliderSlot& c, const Body& b) { return c.id == b.shape || c.owner == b.id; }
    void Move(BodySlot& b, float dt);
    void Resolve(BodySlot& b);
    void UpdateContacts(BodySlot& b);
    void UpdateTriggers(BodySlot& b);
    SphereShape BodySphere(const BodySlot& b) const;

    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::vector<ColliderSlot> colliders_;  // sorted by id
    std::vector<ColliderId> slotIds_;      // the slots' ids, packed for the id search
    std::vector<BodySlot> bodies_;         // sorted by id
    uint32_t nextColliderId_ = 1;
    uint32_t nextBodyId_ = 1;
    std::vector<ContactEvent> contactEvents_;
    std::vector<TriggerEvent> triggerEvents_;

    mutable ZIntervals broadphase_;
    mutable bool broadphaseStale_ = true;
    mutable std::vector<Aabb> bounds_;
    size_t removedColliders_ = 0;
    std::vector<uint32_t> newIndex_;
    mutable std::vector<uint32_t> candidates_;
    mutable std::vector<uint32_t> hits_;  // a max-heap of slot indices while a query runs
    mutable std::array<std::vector<uint32_t>, kMaxBoxesAtOnce> boxHits_;  // the same, per box
    std::vector<Touch> touches_;
    std::vector<uint32_t> solids_;
    std::vector<ColliderId> scratchIds_;
};

}  // namespace engine::physics
