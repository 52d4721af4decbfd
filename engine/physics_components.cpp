// Scene glue of the collision world: colliders and bodies on objects, poses from transforms,
// callbacks to components.
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

#include "engine/physics/world.h"
#include "engine/physics_sync.h"
#include "platform/physics.h"

namespace engine {

namespace ph = physics;

namespace {

// State shared by the components and the static Physics functions. colliders and colliderIds run
// in parallel, so an entry must be added, moved or dropped in both; bodies has no holes and is
// kept in id order.
struct PhysicsState {
    ph::World world;
    // Registered colliders by id. Unregistering leaves a hole (null, its id kept so the ids stay
    // sorted) that the next walk closes: pick-ups are switched off many at a time.
    std::vector<Collider*> colliders;
    std::vector<uint32_t> colliderIds;
    size_t colliderHoles = 0;
    std::vector<Rigidbody*> bodies;  // registered, by id
    // Objects whose colliders the world must re-read (null: the object lost its last collider).
    std::vector<Transform*> moved;
    // Per layer: the layers its bodies collide with.
    std::array<LayerMask, 32> collides{};
    // Set by IgnoreLayerCollision and cleared by SyncAll, which meanwhile sends each registered
    // body its mask again.
    bool layersChanged = false;
    std::vector<uint64_t> users;  // overlap results: the registered components
    // What a callback round works through, one set per round in progress (a callback may step
    // the world again); kept so that rounds after the first allocate nothing.
    struct DispatchScratch {
        std::vector<ph::ContactEvent> contacts;
        std::vector<ph::TriggerEvent> triggers;
        std::vector<std::shared_ptr<Component>> listeners;
    };
    // A deque because a nested round may append a set while the outer round still holds a
    // reference to its own; adding at the end of a deque leaves such references valid.
    std::deque<DispatchScratch> dispatch;
    size_t dispatchDepth = 0;

    PhysicsState() { collides.fill(Physics::AllLayers); }
};

// One world for the engine; nothing touches it before main starts.
PhysicsState g_physics;

PhysicsState& S() {
    return g_physics;
}

// The registered colliders with the holes closed.
std::vector<Collider*>& LiveColliders() {
    PhysicsState& s = S();
    if (s.colliderHoles == 0) return s.colliders;
    // Entries slide down in place and keep their order, so the binary search still works: ids 2,
    // 5, 7, 9 with 5 unregistered become 2, 7, 9. Positions found before this call are no longer
    // valid after it.
    size_t kept = 0;
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        if (!s.colliders[i]) continue;
        s.colliders[kept] = s.colliders[i];
        s.colliderIds[kept] = s.colliderIds[i];
        ++kept;
    }
    s.colliders.resize(kept);
    s.colliderIds.resize(kept);
    s.colliderHoles = 0;
    return s.colliders;
}

// Where `id` is or would be in the registered list.
size_t ColliderSlotOf(uint32_t id) {
    // Returns the list's size when `id` is above every stored id, so callers must check the range
    // and then compare the entry.
    const auto& ids = S().colliderIds;
    return static_cast<size_t>(std::lower_bound(ids.begin(), ids.end(), id) - ids.begin());
}

// The list must be sorted by id and free of null entries, since the search reads the id from the
// component itself. That suits bodies; colliders may have holes and are searched through
// colliderIds instead.
template <class T>
T* FindById(const std::vector<T*>& list, uint32_t id, uint32_t (*idOf)(const T*)) {
    auto it =
        std::lower_bound(list.begin(), list.end(), id, [&](const T* c, uint32_t v) { return idOf(c) < v; });
    return it != list.end() && idOf(*it) == id ? *it : nullptr;
}

uint8_t LocksOf(RigidbodyConstraints c) {
    uint8_t locks = ph::kLockNone;
    if (HasAny(c, RigidbodyConstraints::FreezePositionX)) locks |= ph::kLockX;
    if (HasAny(c, RigidbodyConstraints::FreezePositionY)) locks |= ph::kLockY;
    if (HasAny(c, RigidbodyConstraints::FreezePositionZ)) locks |= ph::kLockZ;
    return locks;
}

float MaxAbs(const Vec3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

LayerMask CollisionMaskOf(int layer) {
    // The table has 32 rows; a layer outside it gives an empty mask, so such a body collides with
    // nothing.
    return layer >= 0 && layer < 32 ? S().collides[static_cast<size_t>(layer)] : 0u;
}

// Components of an object that should hear a callback, held alive while it runs. `out` keeps its
// storage from one callback to the next.
const std::vector<std::shared_ptr<Component>>& Listeners(GameObject* go,
                                                         std::vector<std::shared_ptr<Component>>& out) {
    out.clear();
    // Copies the list rather than walking the object's own, because a callback may add or remove
    // components. A null or destroyed object has no listeners.
    if (go && !go->destroyed()) out.assign(go->components().begin(), go->components().end());
    return out;
}

// Asked just before each call, not when the list is made, because an earlier listener may have
// disabled or destroyed a later one.
bool Hears(const std::shared_ptr<Component>& c) {
    return !c->destroyed() && c->isActiveAndEnabled();
}

}  // namespace

// Registration and syncing; a friend of the components.
struct PhysicsAccess {
    static uint32_t BodyIdOf(const Rigidbody* b) { return b->id_; }

    static Collider* FindCollider(uint32_t id) {
        const size_t i = ColliderSlotOf(id);
        // A hole keeps its id but holds null, so an unregistered collider comes back as null
        // whether or not its hole has been closed.
        return i < S().colliderIds.size() && S().colliderIds[i] == id ? S().colliders[i] : nullptr;
    }
    static Rigidbody* FindBody(uint32_t id) { return FindById<Rigidbody>(S().bodies, id, &BodyIdOf); }

    // The body whose shape this collider is: an enabled body on the same object.
    static Rigidbody* ShapeOwner(const Collider& c) {
        // A collider is the shape of at most one body, and of none for most: look among the few
        // bodies before searching the object's components.
        for (Rigidbody* rb : S().bodies) {
            // The world's record decides which collider is the shape, so this works only while the
            // collider is attached there and its body is in the bodies list.
            const ph::Body* body = S().world.body(rb->id_);
            if (body && body->shape == c.id_) return c.GetComponent<Rigidbody>() == rb ? rb : nullptr;
        }
        return nullptr;
    }

    static ph::BodyId OwnerBodyOf(const Collider& c) {
        const Rigidbody* rb = c.attachedRigidbody();
        return rb ? rb->id_ : ph::kNoId;
    }

    // Copies the component's current state into the world and records the transform version, layer
    // and change count it was taken from; Stale compares these three. The collider must already
    // have an id.
    static void Push(Collider& c) {
        ph::World& w = S().world;
        Transform* t = c.transform();
        c.syncedVersion_ = t->version();
        c.syncedLayer_ = c.gameObject()->layer;
        c.syncedChanges_ = c.changes_;
        w.SetLayer(c.id_, c.syncedLayer_);
        w.SetTrigger(c.id_, c.isTrigger_);
        w.SetOwner(c.id_, OwnerBodyOf(c));
        if (auto* box = AsBox(c)) {
            w.SetBox(c.id_, ph::BoxFromMatrix(t->localToWorld(), box->center(), box->size()));
        } else if (auto* sphere = AsSphere(c)) {
            const Vec3 center = t->TransformPoint(sphere->center());
            // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5
            // with scale (1, 3, 2) becomes 1.5. Mirrored scale and negative radius count by their
            // size.
            w.SetSphere(c.id_, {center, std::fabs(sphere->radius()) * MaxAbs(t->lossyScale())});
            // For a body's own shape, the offset is measured again here, since turning or scaling
            // the object moves the sphere's centre relative to the body.
            if (Rigidbody* rb = ShapeOwner(c))
                w.AttachShape(rb->id_, c.id_, center - rb->transform()->position());
        }
    }

    // The kind tag is what makes the static_cast valid, so a class derived from Collider must
    // carry the tag that matches its real type.
    static BoxCollider* AsBox(Collider& c) {
        return c.shapeKind_ == Collider::ShapeKind::Box ? static_cast<BoxCollider*>(&c) : nullptr;
    }
    static const BoxCollider* AsBox(const Collider& c) {
        return c.shapeKind_ == Collider::ShapeKind::Box ? static_cast<const BoxCollider*>(&c) : nullptr;
    }
    static SphereCollider* AsSphere(Collider& c) {
        return c.shapeKind_ == Collider::ShapeKind::Sphere ? static_cast<SphereCollider*>(&c) : nullptr;
    }
    static const SphereCollider* AsSphere(const Collider& c) {
        return c.shapeKind_ == Collider::ShapeKind::Sphere ? static_cast<const SphereCollider*>(&c) : nullptr;
    }

    static bool Stale(const Collider& c) {
        return c.syncedVersion_ != c.transform()->version() || c.syncedLayer_ != c.gameObject()->layer ||
               c.syncedChanges_ != c.changes_;
    }

    // The stored slot is the position plus one, leaving 0 to mean not queued: the first object
    // gets 1 and sits at moved[0]. Nothing here checks for duplicates; an object queued twice
    // would remember only its later entry, and Unlink could not clear the earlier one.
    static void Queue(Transform& t) {
        auto& moved = S().moved;
        moved.push_back(&t);
        t.physicsQueueSlot_ = static_cast<uint32_t>(moved.size());
    }
    // Objects without colliders are left out, as there would be nothing to push for them.
    static void Touch(Transform& t) {
        if (t.colliders_ && !t.physicsQueueSlot_) Queue(t);
    }

    // Every registered collider is read again (a body came or went, so their owners may differ).
    static void RequeueAll() {
        for (Collider* c : LiveColliders()) {
            // Queuing alone would not be enough: SyncAll skips colliders whose stamps still match,
            // and a change of owner alters none of them.
            c->syncedVersion_ = 0;
            Touch(*c->transform());
        }
    }

    // Puts the collider at the head of its object's chain, which SyncAll walks. A collider must
    // not be linked twice, as the chain would lose its tail or loop.
    static void Link(Collider& c) {
        Transform& t = *c.transform();
        c.nextOnObject_ = t.colliders_;
        t.colliders_ = &c;
    }

    static void Unlink(Collider& c) {
        Transform& t = *c.transform();
        // Walks the links rather than the colliders, so removing the head needs no special case.
        for (Collider** link = &t.colliders_; *link; link = &(*link)->nextOnObject_)
            if (*link == &c) {
                *link = c.nextOnObject_;
                break;
            }
        c.nextOnObject_ = nullptr;
        // The list must not keep an object that may soon be freed.
        if (!t.colliders_ && t.physicsQueueSlot_) {
            // The entry is nulled, not erased, so the slots stored by other objects stay right:
            // with slots 1, 2 and 3, dropping the second clears moved[1] and the third is still
            // found at moved[2].
            S().moved[t.physicsQueueSlot_ - 1] = nullptr;
            t.physicsQueueSlot_ = 0;
        }
    }

    static void Register(Collider& c) {
        // A second call while registered does nothing, so a collider never holds two world slots.
        if (c.id_) return;
        ph::ColliderDesc desc;
        desc.shape = AsSphere(c) ? ph::ShapeKind::Sphere : ph::ShapeKind::Box;
        // Queries hand the component straight back; the slot goes before the component does.
        desc.userData = reinterpret_cast<uintptr_t>(&c);
        c.id_ = S().world.AddCollider(desc);
        S().colliders.push_back(&c);  // ids grow, so the list stays sorted
        S().colliderIds.push_back(c.id_);
        Link(c);
        if (auto* rb = c.GetComponent<Rigidbody>(); rb && rb->id_ && desc.shape == ph::ShapeKind::Sphere) {
            const ph::Body* body = S().world.body(rb->id_);
            // A body keeps the first sphere it gets. The zero offset only stands in until the Push
            // below, which finds the collider through this attachment and sets the real one, so
            // the attachment has to come first.
            if (body && body->shape == ph::kNoId) S().world.AttachShape(rb->id_, c.id_, Vec3(0.0f));
        }
        Push(c);
    }

    static void Unregister(Collider& c) {
        // OnDisable and OnDestroy both end up here; whichever comes second finds no id and
        // returns.
        if (!c.id_) return;
        // Looked up before RemoveCollider, which detaches the shape and with it the only record of
        // whose it was.
        Rigidbody* rb = ShapeOwner(c);
        S().world.RemoveCollider(c.id_);
        if (const size_t i = ColliderSlotOf(c.id_); i < S().colliders.size() && S().colliders[i] == &c) {
            S().colliders[i] = nullptr;
            // The list keeps its length for now. Below, 51 holes among 100 entries... are not yet
            // enough, as more than 64 are needed; 80 among 150 are closed, while 80 among 200 wait
            // for the next walk.
            ++S().colliderHoles;
        }
        Unlink(c);
        c.id_ = 0;
        // Holes are closed once they are many: the searches by id do not mind them.
        if (S().colliderHoles > 64 && S().colliderHoles * 2 > S().colliders.size()) LiveColliders();
        // Runs after the id is cleared, so the search for a new sphere cannot pick the one that is
        // leaving.
        if (rb) AttachFirstSphere(*rb);
    }

    // Gives the body the first registered sphere on its object, in component order, or leaves it
    // without a shape if there is none. As in Register, Push replaces the zero offset with the
    // real one.
    static void AttachFirstSphere(Rigidbody& rb) {
        for (const auto& comp : rb.gameObject()->components()) {
            auto* sphere = dynamic_cast<SphereCollider*>(comp.get());
            if (sphere && sphere->id_ && !comp->destroyed()) {
                S().world.AttachShape(rb.id_, sphere->id_, Vec3(0.0f));
                Push(*sphere);
                return;
            }
        }
    }

    static void Register(Rigidbody& rb) {
        if (rb.id_) return;
        ph::BodyDesc desc;
        desc.position = rb.transform()->position();
        desc.velocity = rb.velocity_;
        desc.useGravity = rb.useGravity_;
        desc.isKinematic = rb.isKinematic_;
        desc.lockedAxes = LocksOf(rb.constraints_);
        rb.syncedLayer_ = rb.gameObject()->layer;
        desc.collisionMask = CollisionMaskOf(rb.syncedLayer_);
        rb.id_ = S().world.AddBody(desc);
        // The world has just been given this position, so the stamp keeps SyncAll from sending it
        // again.
        rb.syncedVersion_ = rb.transform()->version();
        // World ids grow, so appending keeps the list sorted for FindBody. This must come before
        // AttachFirstSphere, whose Push looks for the shape's owner in this list.
        S().bodies.push_back(&rb);
        AttachFirstSphere(rb);
        // Colliders under the body become parts of it.
        RequeueAll();
    }

    static void Unregister(Rigidbody& rb) {
        if (!rb.id_) return;
        // Saves the simulated velocity before the world forgets the body, so enabling the
        // component again resumes with it.
        if (const ph::Body* body = S().world.body(rb.id_)) rb.velocity_ = body->desc.velocity;
        S().world.RemoveBody(rb.id_);
        auto& list = S().bodies;
        list.erase(std::remove(list.begin(), list.end(), &rb), list.end());
        rb.id_ = 0;
        // Colliders that named this body as their owner are read again at the next sync, when its
        // id is already cleared.
        RequeueAll();
    }

    // Everything moved or changed since the world last looked: the few bodies, and the colliders
    // of the objects that reported a change.
    static void SyncAll() {
        PhysicsState& s = S();
        for (Rigidbody* rb : s.bodies) {
            Transform* t = rb->transform();
            // Only a transform changed since the last stamp overrides the world, so the simulated
            // position of an untouched body is left alone.
            if (rb->syncedVersion_ != t->version()) {
                s.world.SetPosition(rb->id_, t->position());
                rb->syncedVersion_ = t->version();
            }
            if (s.layersChanged || rb->syncedLayer_ != rb->gameObject()->layer) {
                rb->syncedLayer_ = rb->gameObject()->layer;
                s.world.SetCollisionMask(rb->id_, CollisionMaskOf(rb->syncedLayer_));
            }
        }
        s.layersChanged = false;
        // Pushing reads transforms and writes the world only, so the list does not grow meanwhile.
        for (Transform* t : s.moved) {
            if (!t) continue;
            // Cleared so that the object can be queued again after this sync; a slot left set
            // would make Touch ignore its later changes.
            t->physicsQueueSlot_ = 0;
            // One queued object may have several colliders, and only those that differ from their
            // stamps are pushed.
            for (Collider* c = t->colliders_; c; c = c->nextOnObject_)
                if (Stale(*c)) Push(*c);
        }
        s.moved.clear();
    }

    static void WriteBack() {
        for (Rigidbody* rb : S().bodies) {
            const ph::Body* body = S().world.body(rb->id_);
            // A kinematic body's transform is left as the scene set it; poses flow from scene to
            // world for these, not back.
            if (!body || rb->isKinematic_) continue;
            Transform* t = rb->transform();
            // A body at rest does not write its transform, so nothing that watches the transform's
            // version is disturbed.
            if (t->position() != body->desc.position) t->setPosition(body->desc.position);
            // Stamped after the write; otherwise the next SyncAll could take this change for a
            // move made by the scene and send it back.
            rb->syncedVersion_ = t->version();
            // The world already moved the body's own sphere with it.
            if (Collider* shape = FindCollider(body->shape); shape && shape->transform() == t)
                shape->syncedVersion_ = t->version();
        }
    }

    // Delivers the last step's events, contacts before triggers, and for each event the body's
    // object hears it before the other collider's object.
    static void Dispatch() {
        PhysicsState& s = S();
        if (s.dispatch.size() <= s.dispatchDepth) s.dispatch.emplace_back();
        // Taking a set and raising the depth go together: the outer round uses set 0, and a Step
        // called from one of its callbacks finds depth 1 and uses set 1.
        PhysicsState::DispatchScratch& d = s.dispatch[s.dispatchDepth++];
        // The listeners are let go when the round ends, as they would be with a copy of their own.
        struct Leave {
            PhysicsState::DispatchScratch& scratch;
            size_t& depth;
            // A destructor, so the depth falls again however the round is left, even when a
            // callback throws.
            ~Leave() {
                scratch.listeners.clear();
                --depth;
            }
        } leave{d, s.dispatchDepth};
        // Copies: callbacks may add or remove colliders, which refreshes the world's lists.
        d.contacts.assign(s.world.contactEvents().begin(), s.world.contactEvents().end());
        d.triggers.assign(s.world.triggerEvents().begin(), s.world.triggerEvents().end());
        auto& listeners = d.listeners;
        for (const ph::ContactEvent& e : d.contacts) {
            // Events carry ids and are resolved one at a time, because an earlier callback may
            // have unregistered either side. An event that no longer finds both is dropped.
            Collider* other = FindCollider(e.collider);
            Rigidbody* rb = FindBody(e.body);
            if (!other || !rb) continue;
            Collider* self = FindCollider(S().world.body(e.body)->shape);
            if (!self) continue;
            // Holds the three components until the event is finished; without it a callback that
            // destroys an object could leave `other`, `self` or `rb` dangling.
            const auto keep = std::array<std::shared_ptr<Component>, 3>{
                other->shared_from_this(), self->shared_from_this(), rb->shared_from_this()};
            const Collision toBody{other, other->attachedRigidbody(), e.point, e.normal};
            for (const auto& c : Listeners(rb->gameObject(), listeners))
                if (Hears(c)) c->OnCollisionEnter(toBody);
            // The body's listeners may have switched off either collider, and then the other side
            // is not told. `self` can still be read here because `keep` holds it; once
            // unregistered its id is 0, which finds nothing.
            if (!FindCollider(e.collider) || !FindCollider(self->id_)) continue;
            // Each side gets the same contact seen from itself, hence the swapped collider and the
            // reversed normal.
            const Collision toOther{self, rb, e.point, -e.normal};
            for (const auto& c : Listeners(other->gameObject(), listeners))
                if (Hears(c)) c->OnCollisionEnter(toOther);
        }
        for (const ph::TriggerEvent& e : d.triggers) {
            Collider* other = FindCollider(e.collider);
            Rigidbody* rb = FindBody(e.body);
            if (!other || !rb) continue;
            Collider* self = FindCollider(S().world.body(e.body)->shape);
            if (!self) continue;
            // The body is not held here because it is not used again once its listeners have been
            // collected.
            const auto keep = std::array<std::shared_ptr<Component>, 2>{other->shared_from_this(),
                                                                        self->shared_from_this()};
            // Passes the event on by phase; `with` is the collider on the far side, so each
            // listener learns what it met, not itself.
            auto send = [&e](Component& c, Collider& with) {
                switch (e.phase) {
                    case ph::TriggerPhase::Enter:
                        c.OnTriggerEnter(with);
                        break;
                    case ph::TriggerPhase::Stay:
                        c.OnTriggerStay(with);
                        break;
                    case ph::TriggerPhase::Exit:
                        c.OnTriggerExit(with);
                        break;
                }
            };
            for (const auto& c : Listeners(rb->gameObject(), listeners))
                if (Hears(c)) send(*c, *other);
            if (!FindCollider(e.collider) || !FindCollider(self->id_)) continue;
            for (const auto& c : Listeners(other->gameObject(), listeners))
                if (Hears(c)) send(*c, *self);
        }
    }

    static int Collect(std::span<const uint64_t> users, std::span<Collider*> out) {
        // Reverses the cast made in Register. `out` must have room for each entry, which callers
        // ensure by searching for no more hits than the results span can take.
        for (size_t i = 0; i < users.size(); ++i) out[i] = reinterpret_cast<Collider*>(users[i]);
        return static_cast<int>(users.size());
    }

    // Cuts the components loose from the world before emptying it. With their ids at 0, a later
    // OnDisable or OnDestroy returns early instead of removing something from the fresh world. The
    // dispatch sets are not touched, so a round in progress keeps its place and finds no component
    // for its remaining events.
    static void Forget() {
        PhysicsState& s = S();
        for (Collider* c : LiveColliders()) {
            c->transform()->colliders_ = nullptr;
            c->transform()->physicsQueueSlot_ = 0;
            c->nextOnObject_ = nullptr;
            c->id_ = 0;
        }
        s.moved.clear();
        for (Rigidbody* rb : s.bodies) rb->id_ = 0;
        s.colliders.clear();
        s.colliderIds.clear();
        s.bodies.clear();
        s.world.Clear();
        s.world.SetGravity({0.0f, -9.81f, 0.0f});
        s.collides.fill(Physics::AllLayers);
        s.layersChanged = false;
    }
};

// Queues without a check, so the caller must make sure that the transform is not queued already.
void QueuePhysicsSync(Transform& t) {
    PhysicsAccess::Queue(t);
}

// ---- Collider --------------------------------------------------------------------------------------

Rigidbody* Collider::attachedRigidbody() const {
    // The search goes up through the parents, so colliders on child objects count as parts of the
    // body above them.
    GameObject* go = gameObject();
    return go ? go->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnEnable() {
    PhysicsAccess::Register(*this);
}
void Collider::OnDisable() {
    PhysicsAccess::Unregister(*this);
}
void Collider::OnDestroy() {
    PhysicsAccess::Unregister(*this);
}

void Collider::SettingsChanged() {
    // A count rather than a flag: Push stores the value it has read and Stale compares the two, so
    // several edits before a sync cost one push.
    ++changes_;
    // Before registration only the count changes. CloneComponent relies on this, as it calls the
    // setters on a copy that has not yet been put on an object.
    if (id_) PhysicsAccess::Touch(*transform());
}

void Collider::setIsTrigger(bool isTrigger) {
    if (isTrigger == isTrigger_) return;
    isTrigger_ = isTrigger;
    SettingsChanged();
}

void BoxCollider::setCenter(const Vec3& center) {
    if (center == center_) return;
    center_ = center;
    SettingsChanged();
}

void BoxCollider::setSize(const Vec3& size) {
    if (size == size_) return;
    size_ = size;
    SettingsChanged();
}

void SphereCollider::setCenter(const Vec3& center) {
    if (center == center_) return;
    center_ = center;
    SettingsChanged();
}

void SphereCollider::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    SettingsChanged();
}

std::shared_ptr<Component> BoxCollider::CloneComponent() const {
    // The copy goes through the setters and takes no id or stamps, so it gets its own world slot
    // when it is enabled.
    auto copy = std::make_shared<BoxCollider>();
    copy->setIsTrigger(isTrigger());
    copy->setCenter(center_);
    copy->setSize(size_);
    return copy;
}

std::shared_ptr<Component> SphereCollider::CloneComponent() const {
    auto copy = std::make_shared<SphereCollider>();
    copy->setIsTrigger(isTrigger());
    copy->setCenter(center_);
    copy->setRadius(radius_);
    return copy;
}

// ---- Rigidbody -------------------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const {
    // While registered, the world holds the true velocity; steps do not update velocity_, which
    // serves only before registration and after it.
    const ph::Body* body = id_ ? S().world.body(id_) : nullptr;
    return body ? body->desc.velocity : velocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    // A velocity with a NaN or infinite part is ignored as a whole, and the previous one stays.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return;
    velocity_ = v;
    if (id_) S().world.SetVelocity(id_, v);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    if (id_) S().world.SetUseGravity(id_, on);
}

void Rigidbody::setIsKinematic(bool on) {
    // Kept in both places: the field is what Register starts a new body from and what WriteBack
    // checks, and the world's copy drives the simulation.
    isKinematic_ = on;
    if (id_) S().world.SetKinematic(id_, on);
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    if (id_) S().world.SetLockedAxes(id_, LocksOf(c));
}

Vec3 Rigidbody::position() const {
    const ph::Body* body = id_ ? S().world.body(id_) : nullptr;
    // While registered this is the world's position, so a transform moved by the scene shows up
    // here only after the next sync.
    return body ? body->desc.position : (transform() ? transform()->position() : Vec3(0.0f));
}

void Rigidbody::OnEnable() {
    PhysicsAccess::Register(*this);
}
void Rigidbody::OnDisable() {
    PhysicsAccess::Unregister(*this);
}
void Rigidbody::OnDestroy() {
    PhysicsAccess::Unregister(*this);
}

std::shared_ptr<Component> Rigidbody::CloneComponent() const {
    auto copy = std::make_shared<Rigidbody>();
    // Uses the accessor, not the field, so a copy of a moving body starts with its current speed.
    copy->velocity_ = velocity();
    copy->angularVelocity_ = angularVelocity_;
    copy->useGravity_ = useGravity_;
    copy->isKinematic_ = isKinematic_;
    copy->constraints_ = constraints_;
    return copy;
}

// ---- Physics ---------------------------------------------------------------------------------------

Vec3 Physics::gravity() {
    return S().world.gravity();
}
void Physics::setGravity(const Vec3& g) {
    if (std::isfinite(g.x) && std::isfinite(g.y) && std::isfinite(g.z)) S().world.SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto& m = S().collides;
    const size_t ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
    // Both rows are changed to keep the table symmetric: ignoring 3 and 5 clears bit 5 in row 3
    // and bit 3 in row 5. With a equal to b, both lines touch the same bit.
    if (ignore) {
        m[ia] &= ~LayerBit(b);
        m[ib] &= ~LayerBit(a);
    } else {
        m[ia] |= LayerBit(b);
        m[ib] |= LayerBit(a);
    }
    // Bodies get their new masks at the next SyncAll, before the world steps or answers a query.
    S().layersChanged = true;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (S().collides[static_cast<size_t>(a)] & LayerBit(b)) == 0;
}

namespace {
ph::QueryTriggers ToWorld(QueryTriggerInteraction t) {
    return t == QueryTriggerInteraction::Collide ? ph::QueryTriggers::Collide : ph::QueryTriggers::Ignore;
}

// Turns the world's id into a component. On a miss `hit` is left as it was, so callers must test
// the result first.
bool ToHit(const std::optional<ph::RayHit>& found, RaycastHit& hit) {
    Collider* c = found ? PhysicsAccess::FindCollider(found->collider) : nullptr;
    if (!c) return false;
    hit = {c, found->point, found->normal, found->distance};
    return true;
}
}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    // Syncing first lets the ray see objects that were moved, resized or switched since the last
    // step.
    PhysicsAccess::SyncAll();
    return ToHit(S().world.Raycast(origin, direction, maxDistance, layerMask, ToWorld(triggers)), hit);
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, LayerMask layerMask,
                       QueryTriggerInteraction triggers) {
    PhysicsAccess::SyncAll();
    return ToHit(S().world.Linecast(start, end, layerMask, ToWorld(triggers)), hit);
}

int Physics::OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results,
                           LayerMask layerMask, QueryTriggerInteraction triggers) {
    PhysicsAccess::SyncAll();
    auto& users = S().users;
    // The buffer matches the caller's span, so its size is also the limit on hits; an empty span
    // finds nothing.
    users.resize(results.size());
    const size_t n = S().world.OverlapSphereUserData(center, radius, layerMask, users, ToWorld(triggers));
    return PhysicsAccess::Collect(std::span<const uint64_t>(users.data(), n), results);
}

int Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, std::span<Collider*> results,
                        const Quat& orientation, LayerMask layerMask, QueryTriggerInteraction triggers) {
    PhysicsAccess::SyncAll();
    auto& users = S().users;
    users.resize(results.size());
    const size_t n =
        S().world.OverlapBoxUserData(center, halfExtents, orientation, layerMask, users, ToWorld(triggers));
    return PhysicsAccess::Collect(std::span<const uint64_t>(users.data(), n), results);
}

void Physics::OverlapBoxes(std::span<const Vec3> centers, std::span<const Vec3> halfExtents,
                           std::span<const std::span<Collider*>> results, std::span<int> counts,
                           LayerMask layerMask, QueryTriggerInteraction triggers) {
    // Guarantees that the world's own cap never cuts off a box that was accepted here.
    static_assert(kMaxBoxesAtOnce <= ph::World::kMaxBoxesAtOnce);
    PhysicsAccess::SyncAll();
    const size_t boxes =
        std::min({centers.size(), halfExtents.size(), results.size(), counts.size(), kMaxBoxesAtOnce});
    auto& users = S().users;
    size_t total = 0;
    for (size_t k = 0; k < boxes; ++k) total += results[k].size();
    // Sized in full before any slice is taken, since growing the buffer could move it and leave
    // earlier slices dangling.
    users.resize(total);
    std::array<std::span<uint64_t>, kMaxBoxesAtOnce> out{};
    std::array<size_t, kMaxBoxesAtOnce> found{};
    // Slices lie end to end: rooms of 4, 2 and 3 start at 0, 4 and 6. `at` must grow before `k`
    // does, or it would add the next box's size instead.
    for (size_t k = 0, at = 0; k < boxes; at += results[k].size(), ++k)
        out[k] = std::span<uint64_t>(users).subspan(at, results[k].size());
    S().world.OverlapBoxesUserData(centers.first(boxes), halfExtents.first(boxes), layerMask,
                                   std::span(out).first(boxes), std::span(found).first(boxes),
                                   ToWorld(triggers));
    // Goes over all of `counts`, so entries without a searched box read 0 rather than an old
    // value.
    for (size_t k = 0; k < counts.size(); ++k)
        counts[k] = k < boxes ? PhysicsAccess::Collect(out[k].first(found[k]), results[k]) : 0;
}

// The order matters: scene changes go in, the world steps, poses come out, and only then do
// callbacks run, so they see transforms that match the step. Colliders they move are queued for
// the next sync.
void Physics::Step(float dt) {
    PhysicsAccess::SyncAll();
    S().world.Step(dt);
    PhysicsAccess::WriteBack();
    PhysicsAccess::Dispatch();
}

void Physics::Reset() {
    PhysicsAccess::Forget();
}

BoxCollider* AddTriggerBox(GameObject* node, const Vec3& size) {
    auto* box = node->AddComponent<BoxCollider>();
    // The setters work whether or not adding the component has registered it already: if it has,
    // they queue the object and the next sync sends the final settings.
    box->setIsTrigger(true);
    box->setSize(size);
    return box;
}

SphereCollider* AddTriggerSphere(GameObject* node, float radius) {
    auto* sphere = node->AddComponent<SphereCollider>();
    sphere->setIsTrigger(true);
    sphere->setRadius(radius);
    return sphere;
}

}  // namespace engine
