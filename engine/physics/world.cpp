/*
 * Holds colliders and bodies, moves the bodies step by step, pushes them out of solids and records
 * contact and trigger events. Both lists stay in id order because new ids are larger, and the
 * lookups by binary search depend on it. The broadphase numbers its entries by collider slot, so
 * slots and entries must change together or the broadphase be marked stale. A step takes each body
 * through moving, syncing its collider, contacts and triggers, in that order, since the contact
 * pass uses up the touches that moving collected. Removed colliders keep their slot until the next
 * add or step.
 */
#include "engine/physics/world.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Aabb BoundsOfDesc(const ColliderDesc& d) {
    return WithShape(d, [](const auto& shape) { return BoundsOf(shape); });
}

OrientedBox Sanitised(OrientedBox box) {
    box.halfExtents = glm::abs(box.halfExtents);
    const float len = glm::length(box.rotation);
    // The geometry tests undo a rotation with its conjugate, which needs unit length. A zero,
    // infinite or NaN rotation becomes the identity.
    box.rotation = len > 0.0f && std::isfinite(len) ? box.rotation / len : glm::quat(1, 0, 0, 0);
    return box;
}

// Locked axes take their value from `keep`: zero for a velocity, the earlier position for a move.
void Lock(glm::vec3& v, uint8_t locks, const glm::vec3& keep) {
    if (locks & kLockX) v.x = keep.x;
    if (locks & kLockY) v.y = keep.y;
    if (locks & kLockZ) v.z = keep.z;
}

// The test is exact because the callers then assign a coordinate outright. A slightly tilted
// normal must keep the general formula.
bool IsUnitAxis(float c) {
    return c == 1.0f || c == -1.0f;
}

// Merges two sorted id lists, calling f(id, inOld, inNew) in id order.
template <class F>
void MergeSorted(const std::vector<ColliderId>& before, const std::vector<ColliderId>& after, F&& f) {
    // Both lists must be ascending and free of duplicates. With {1, 3} before and {3, 5} after, f
    // gets 1 as old only, 3 as in both and 5 as new only.
    size_t i = 0, j = 0;
    while (i < before.size() || j < after.size()) {
        if (j == after.size() || (i < before.size() && before[i] < after[j])) {
            f(before[i++], true, false);
        } else if (i == before.size() || after[j] < before[i]) {
            f(after[j++], false, true);
        } else {
            f(before[i], true, true);
            ++i;
            ++j;
        }
    }
}

}  // namespace

// The step's and the queries' working lists start with room for a busy stretch of track, so that
// play does not grow them a little at a time.
World::World() {
    candidates_.reserve(256);
    hits_.reserve(64);
    touches_.reserve(16);
    solids_.reserve(64);
    scratchIds_.reserve(64);
    contactEvents_.reserve(16);
    triggerEvents_.reserve(64);
}

// ---- Colliders -------------------------------------------------------------------------------------

ColliderId World::AddCollider(const ColliderDesc& desc) {
    // Comes before the append, while slots and broadphase entries still match in number; the new
    // slot's index is then the next one, as Insert requires. Should Insert refuse, the stale flag
    // makes the next query rebuild everything.
    Compact();
    ColliderSlot slot;
    slot.id = nextColliderId_++;
    slot.desc = desc;
    slot.desc.box = Sanitised(desc.box);
    slot.desc.sphere.radius = std::fabs(desc.sphere.radius);
    colliders_.push_back(slot);
    slotIds_.push_back(slot.id);
    // Ids grow, so the new slot is the last one.
    if (!broadphaseStale_ &&
        !broadphase_.Insert(static_cast<uint32_t>(colliders_.size() - 1), BoundsOfDesc(slot.desc)))
        broadphaseStale_ = true;
    return slot.id;
}

bool World::RemoveCollider(ColliderId id) {
    const int index = IndexOf(id);
    if (index < 0) return false;
    const BodyId owner = colliders_[static_cast<size_t>(index)].body;
    if (BodySlot* b = FindBody(owner); b && b->body.shape == id) b->body.shape = kNoId;
    // The id leaves the bodies' lists at once, so the next step has nothing to compare it with and
    // sends no Exit event for it.
    for (BodySlot& b : bodies_) {
        std::erase(b.contacts, id);
        std::erase(b.triggers, id);
    }
    // Pick-ups leave many at a time: the slot stays, off and unfindable, until one compaction drops
    // every removed slot without re-sorting the broadphase.
    ColliderSlot& slot = colliders_[static_cast<size_t>(index)];
    slot.removed = true;
    slot.desc.enabled = false;
    // A stale broadphase needs no call here: its rebuild hides the slots marked as removed.
    if (!broadphaseStale_) broadphase_.Hide(static_cast<uint32_t>(index));
    slot.body = kNoId;
    slot.owner = kNoId;
    ++removedColliders_;
    return true;
}

// Slides the kept slots down in place and notes in newIndex_ where each one went: dropping slot 1
// of four gives 0, dropped, 1, 2. The order is kept, so ids stay sorted. Slot indices and pointers
// taken earlier no longer hold afterwards.
void World::Compact() {
    if (removedColliders_ == 0) return;
    newIndex_.resize(colliders_.size());
    uint32_t kept = 0;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        if (colliders_[i].removed) {
            newIndex_[i] = ZIntervals::kDropped;
            continue;
        }
        newIndex_[i] = kept;
        if (kept != i) {
            colliders_[kept] = colliders_[i];
            slotIds_[kept] = slotIds_[i];
        }
        ++kept;
    }
    colliders_.resize(kept);
    slotIds_.resize(kept);
    removedColliders_ = 0;
    // newIndex_ has one entry for each old slot, so it can renumber the broadphase only if that
    // has the same number. Otherwise the next query rebuilds it.
    if (broadphase_.size() != newIndex_.size()) broadphaseStale_ = true;
    if (!broadphaseStale_) broadphase_.Compact(newIndex_);
}

const ColliderDesc* World::collider(ColliderId id) const {
    const ColliderSlot* c = FindCollider(id);
    // The pointer leads into the slot list, so adding a collider, stepping or clearing can
    // invalidate it. An unknown or removed id gives null.
    return c ? &c->desc : nullptr;
}

void World::SetBox(ColliderId id, const OrientedBox& box) {
    ColliderSlot* c = FindCollider(id);
    // A bad centre or size leaves the collider as it was. The rotation needs no check, as
    // Sanitised replaces an unusable one.
    if (!c || !Finite(box.center) || !Finite(box.halfExtents)) return;
    c->desc.shape = ShapeKind::Box;
    c->desc.box = Sanitised(box);
    PoseChanged(*c);
}

void World::SetSphere(ColliderId id, const SphereShape& sphere) {
    ColliderSlot* c = FindCollider(id);
    if (!c || !Finite(sphere.center) || !std::isfinite(sphere.radius)) return;
    c->desc.shape = ShapeKind::Sphere;
    c->desc.sphere = {sphere.center, std::fabs(sphere.radius)};
    // A sphere carried by a body takes its centre from that body, so just the new radius lasts;
    // SyncShape overwrites the centre and passes on the bounds.
    if (BodySlot* b = FindBody(c->body); b && b->body.shape == id) {
        SyncShape(*b);
        return;
    }
    PoseChanged(*c);
}

// This setter and the ones after it change no geometry, so the broadphase is not told.
void World::SetLayer(ColliderId id, int layer) {
    if (ColliderSlot* c = FindCollider(id)) c->desc.layer = layer;
}
void World::SetTrigger(ColliderId id, bool isTrigger) {
    if (ColliderSlot* c = FindCollider(id)) c->desc.isTrigger = isTrigger;
}
void World::SetEnabled(ColliderId id, bool enabled) {
    if (ColliderSlot* c = FindCollider(id)) c->desc.enabled = enabled;
}
void World::SetUserData(ColliderId id, uint64_t userData) {
    if (ColliderSlot* c = FindCollider(id)) c->desc.userData = userData;
}
void World::SetOwner(ColliderId id, BodyId owner) {
    if (ColliderSlot* c = FindCollider(id)) c->owner = owner;
}

int World::IndexOf(ColliderId id) const {
    // slotIds_ repeats the slots' ids in the same order, so the search need not walk the larger
    // slots. A removed slot keeps its id there until compaction, hence the extra check.
    auto it = std::lower_bound(slotIds_.begin(), slotIds_.end(), id);
    if (it == slotIds_.end() || *it != id) return -1;
    const auto index = it - slotIds_.begin();
    return colliders_[static_cast<size_t>(index)].removed ? -1 : static_cast<int>(index);
}

World::ColliderSlot* World::FindCollider(ColliderId id) {
    const int i = IndexOf(id);
    return i < 0 ? nullptr : &colliders_[static_cast<size_t>(i)];
}
const World::ColliderSlot* World::FindCollider(ColliderId id) const {
    const int i = IndexOf(id);
    return i < 0 ? nullptr : &colliders_[static_cast<size_t>(i)];
}

// `slot` must be an element of colliders_, because its index is worked out from its address. While
// the broadphase is stale nothing is lost by returning, as the rebuild reads every slot's current
// shape.
void World::PoseChanged(const ColliderSlot& slot) {
    if (broadphaseStale_) return;
    broadphase_.Update(static_cast<uint32_t>(&slot - colliders_.data()), BoundsOfDesc(slot.desc));
}

// ---- Bodies ----------------------------------------------------------------------------------------

BodyId World::AddBody(const BodyDesc& desc) {
    BodySlot slot;
    slot.body.id = nextBodyId_++;
    // Room for what a runner touches at once, so its first contacts do not grow the lists.
    slot.contacts.reserve(8);
    slot.triggers.reserve(16);
    slot.body.desc = desc;
    if (!Finite(slot.body.desc.position)) slot.body.desc.position = glm::vec3(0.0f);
    if (!Finite(slot.body.desc.velocity)) slot.body.desc.velocity = glm::vec3(0.0f);
    bodies_.push_back(std::move(slot));
    return bodies_.back().body.id;
}

bool World::RemoveBody(BodyId id) {
    BodySlot* b = FindBody(id);
    if (!b) return false;
    // The colliders outlive the body and lose just their links to it. The erase below moves later
    // bodies down, so BodySlot pointers do not survive it, but the id order does.
    for (ColliderSlot& c : colliders_) {
        if (c.body == id) c.body = kNoId;
        if (c.owner == id) c.owner = kNoId;
    }
    bodies_.erase(bodies_.begin() + (b - bodies_.data()));
    return true;
}

const Body* World::body(BodyId id) const {
    const BodySlot* b = FindBody(id);
    return b ? &b->body : nullptr;
}

World::BodySlot* World::FindBody(BodyId id) {
    auto it = std::lower_bound(bodies_.begin(), bodies_.end(), id,
                               [](const BodySlot& s, BodyId v) { return s.body.id < v; });
    return it != bodies_.end() && it->body.id == id ? &*it : nullptr;
}
const World::BodySlot* World::FindBody(BodyId id) const {
    return const_cast<World*>(this)->FindBody(id);
}

void World::SetPosition(BodyId id, const glm::vec3& position) {
    BodySlot* b = FindBody(id);
    if (!b || !Finite(position)) return;
    // The body jumps without being tested against anything in between; contacts and triggers catch
    // up in the next step.
    b->body.desc.position = position;
    SyncShape(*b);
}
void World::SetVelocity(BodyId id, const glm::vec3& velocity) {
    if (BodySlot* b = FindBody(id); b && Finite(velocity)) b->body.desc.velocity = velocity;
}
void World::SetUseGravity(BodyId id, bool on) {
    if (BodySlot* b = FindBody(id)) b->body.desc.useGravity = on;
}
void World::SetKinematic(BodyId id, bool on) {
    if (BodySlot* b = FindBody(id)) b->body.desc.isKinematic = on;
}
void World::SetLockedAxes(BodyId id, uint8_t locks) {
    if (BodySlot* b = FindBody(id)) b->body.desc.lockedAxes = locks & kLockAll;
}
void World::SetCollisionMask(BodyId id, LayerMask mask) {
    if (BodySlot* b = FindBody(id)) b->body.desc.collisionMask = mask;
}

// Passing kNoId detaches the current sphere. Otherwise the collider must be a sphere that no other
// body carries, and a refusal changes nothing. The link is stored on both sides, so the former
// collider is released before the new one is tied in; attaching the same sphere again just sets a
// new offset.
bool World::AttachShape(BodyId id, ColliderId sphereCollider, const glm::vec3& offset) {
    BodySlot* b = FindBody(id);
    if (!b) return false;
    if (sphereCollider == kNoId) {
        if (ColliderSlot* old = FindCollider(b->body.shape)) old->body = kNoId;
        b->body.shape = kNoId;
        return true;
    }
    ColliderSlot* c = FindCollider(sphereCollider);
    if (!c || c->desc.shape != ShapeKind::Sphere || (c->body != kNoId && c->body != id)) return false;
    if (b->body.shape != sphereCollider)
        if (ColliderSlot* old = FindCollider(b->body.shape)) old->body = kNoId;
    c->body = id;
    b->body.shape = sphereCollider;
    b->body.shapeOffset = Finite(offset) ? offset : glm::vec3(0.0f);
    SyncShape(*b);
    return true;
}

std::span<const ColliderId> World::touching(BodyId id) const {
    const BodySlot* b = FindBody(id);
    // The span looks into the body's own list, so a step or a removal changes or ends what it
    // shows. An unknown body gives an empty span.
    return b ? std::span<const ColliderId>(b->contacts) : std::span<const ColliderId>();
}

// The body's position leads and the collider's centre is a copy of it. Without this call after a
// move, queries would find the sphere where it used to be.
void World::SyncShape(BodySlot& b) {
    ColliderSlot* c = FindCollider(b.body.shape);
    if (!c) return;
    c->desc.sphere.center = b.body.desc.position + b.body.shapeOffset;
    PoseChanged(*c);
}

// The centre is worked out from the body because the collider's copy lags behind while Move runs.
// Radius 0 stands for having no shape, which switches off pushing out and trigger sensing.
SphereShape World::BodySphere(const BodySlot& b) const {
    const ColliderSlot* c = FindCollider(b.body.shape);
    return {b.body.desc.position + b.body.shapeOffset, c ? c->desc.sphere.radius : 0.0f};
}

void World::Clear() {
    colliders_.clear();
    slotIds_.clear();
    bodies_.clear();
    contactEvents_.clear();
    triggerEvents_.clear();
    // The id counters are not reset, so an id from before the clear finds nothing rather than a
    // newer object.
    removedColliders_ = 0;
    broadphaseStale_ = true;
}

// ---- Stepping --------------------------------------------------------------------------------------

void World::RefreshBroadphase() const {
    if (!broadphaseStale_) return;
    bounds_.clear();
    // Entry i has to be slot i, so removed slots get bounds as well and are hidden afterwards
    // instead of being left out.
    for (const ColliderSlot& c : colliders_) bounds_.push_back(BoundsOfDesc(c.desc));
    broadphase_.Rebuild(bounds_);
    for (uint32_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i].removed) broadphase_.Hide(i);
    broadphaseStale_ = false;
}

// candidates_ is one shared list that each call overwrites, so it has to be used up or copied
// before the next query. Slots are in id order, so sorting the indices also sorts by id.
void World::Broadphase(const Aabb& box, bool byId) const {
    RefreshBroadphase();
    candidates_.clear();
    broadphase_.Query(box, [this](uint32_t index) { candidates_.push_back(index); });
    if (byId) std::sort(candidates_.begin(), candidates_.end());
}

void World::Step(float dt) {
    // Dropping removed slots first keeps the slot indices in candidates_, solids_ and touches_
    // valid for the whole step.
    Compact();
    contactEvents_.clear();
    triggerEvents_.clear();
    // Written as a negation so that NaN is turned away too. The event lists are already empty by
    // then, so a refused step reports nothing.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    for (BodySlot& b : bodies_) {
        touches_.clear();
        if (!b.body.desc.isKinematic) Move(b, dt);
        // Syncing inside the loop means that bodies handled later meet this one at its new place,
        // while earlier ones met it at its old place.
        SyncShape(b);
        UpdateContacts(b);
        UpdateTriggers(b);
    }
}

void World::Move(BodySlot& b, float dt) {
    BodyDesc& d = b.body.desc;
    if (d.useGravity) d.velocity += gravity_ * dt;
    if (!Finite(d.velocity)) d.velocity = glm::vec3(0.0f);
    // Clearing locked axes before the travel is measured keeps them from adding substeps.
    Lock(d.velocity, d.lockedAxes, glm::vec3(0.0f));

    const ColliderSlot* own = FindCollider(b.body.shape);
    const SphereShape sphere = BodySphere(b);
    const bool solid = own && sphere.radius > 0.0f && !own->desc.isTrigger;
    // Split fast moves so that no step carries the sphere more than half its radius: thin obstacles
    // cannot be skipped.
    int substeps = 1;
    if (solid) {
        const float travel = glm::length(d.velocity) * dt;
        // Speed 20 over 0.02 s travels 0.4; with radius 0.5 a substep may cover 0.25, so two are
        // made. The cap of 32 covers a travel of up to 16 radii.
        substeps = std::clamp(static_cast<int>(std::ceil(travel / (0.5f * sphere.radius))), 1, 32);
    }
    const float h = dt / static_cast<float>(substeps);
    for (int i = 0; i < substeps; ++i) {
        const glm::vec3 before = d.position;
        d.position += d.velocity * h;
        // Resolve can turn velocity into a locked axis, for instance on a slope, so the position
        // is held in every substep as well.
        Lock(d.position, d.lockedAxes, before);
        if (solid) Resolve(b);
    }
}

void World::Resolve(BodySlot& b) {
    BodyDesc& d = b.body.desc;
    SphereShape s = BodySphere(b);
    // The box reaches a radius plus the skin beyond the sphere, because the list is gathered once
    // and must still serve after pushes have moved the centre.
    const glm::vec3 reach(2.0f * s.radius + kContactSkin);
    Broadphase({s.center - reach, s.center + reach});
    solids_.clear();
    for (uint32_t index : candidates_) {
        const ColliderSlot& c = colliders_[index];
        if (!PartOf(c, b.body) && Accepts(c, d.collisionMask, QueryTriggers::Ignore))
            solids_.push_back(index);
    }

    // Push out of the best contact, then look again: face contacts before edges (so the next floor
    // box wins over the edge of the last one), deeper before shallower, lower id first.
    for (int iteration = 0; iteration < 8; ++iteration) {
        Penetration best;
        uint32_t bestIndex = 0;
        bool found = false;
        for (uint32_t index : solids_) {
            const ColliderDesc& cd = colliders_[index].desc;
            Penetration p;
            const bool hit = WithShape(cd, [&](const auto& shape) { return SpherePenetration(s, shape, p); });
            // Ignoring depths up to kSlop lets the loop end once the sphere sits on a surface,
            // when rounding may still leave a trace of overlap.
            if (!hit || p.depth <= kSlop) continue;
            if (!found || (p.onFace && !best.onFace) || (p.onFace == best.onFace && p.depth > best.depth)) {
                best = p;
                bestIndex = index;
                found = true;
            }
        }
        if (!found) break;

        const glm::vec3 n = best.normal;
        glm::vec3 c = s.center + n * best.depth;
        if (best.onFace) {
            // Put the centre exactly on the face's offset plane; along a world axis this is an exact
            // assignment, so resting on a floor gives the same height every step.
            c = s.center + n * (best.planeOffset - glm::dot(n, s.center));
            for (int axis = 0; axis < 3; ++axis)
                if (IsUnitAxis(n[axis])) c[axis] = n[axis] * best.planeOffset;
        }
        // A push along a locked axis is dropped, so the same contact can win again; the limit of
        // eight rounds ends that.
        Lock(c, d.lockedAxes, s.center);
        s.center = c;

        // Only the part of the velocity heading into the surface goes, so the body slides on
        // without a bounce: (3, -5, 0) on a floor becomes (3, 0, 0). On a world axis the exact
        // zero leaves no rounding remainder.
        const float into = glm::dot(d.velocity, n);
        if (into < 0.0f) {
            d.velocity -= n * into;
            for (int axis = 0; axis < 3; ++axis)
                if (IsUnitAxis(n[axis])) d.velocity[axis] = 0.0f;
        }
        // A collider is noted once for each body and step, with its first point and normal,
        // however many rounds or substeps meet it. This gives at most one event for it.
        const bool seen = std::any_of(touches_.begin(), touches_.end(),
                                      [&](const Touch& t) { return t.index == bestIndex; });
        if (!seen) touches_.push_back({bestIndex, best.point, n});
    }
    d.position = s.center - b.body.shapeOffset;
}

void World::UpdateContacts(BodySlot& b) {
    const BodyDesc& d = b.body.desc;
    // Emptying the list here means that whatever the body touches once it is solid again counts as
    // new and raises an event.
    if (d.isKinematic || b.body.shape == kNoId) {
        b.contacts.clear();
        return;
    }
    const SphereShape s = BodySphere(b);
    // Collects the next contact list from this step's touches and from earlier contacts still
    // near. A resting body may overlap too little to register a touch; without the second source
    // it would lose the contact and report it again later.
    scratchIds_.clear();
    for (const Touch& t : touches_) scratchIds_.push_back(colliders_[t.index].id);
    // Contacts from earlier steps last while the body stays within the skin of them.
    for (ColliderId id : b.contacts) {
        const ColliderSlot* c = FindCollider(id);
        if (!c || PartOf(*c, b.body) || !Accepts(*c, d.collisionMask, QueryTriggers::Ignore)) continue;
        const float dist = WithShape(c->desc, [&](const auto& shape) { return DistanceTo(shape, s.center); });
        if (dist <= s.radius + kContactSkin) scratchIds_.push_back(id);
    }
    // Both sources can name the same collider, and the binary search in the next step needs a
    // sorted list.
    std::sort(scratchIds_.begin(), scratchIds_.end());
    scratchIds_.erase(std::unique(scratchIds_.begin(), scratchIds_.end()), scratchIds_.end());

    // Events of bodies handled earlier are already in the list. Sorting from here on keeps them
    // grouped by body, with colliders in id order inside each group.
    const size_t first = contactEvents_.size();
    for (const Touch& t : touches_) {
        const ColliderId id = colliders_[t.index].id;
        // b.contacts still holds the previous step's list, so it must not be replaced before this
        // check or no contact would count as new.
        if (!std::binary_search(b.contacts.begin(), b.contacts.end(), id))
            contactEvents_.push_back({b.body.id, id, t.point, t.normal});
    }
    std::sort(contactEvents_.begin() + static_cast<std::ptrdiff_t>(first), contactEvents_.end(),
              [](const ContactEvent& x, const ContactEvent& y) { return x.collider < y.collider; });
    b.contacts.assign(scratchIds_.begin(), scratchIds_.end());
    touches_.clear();
}

void World::UpdateTriggers(BodySlot& b) {
    const ColliderSlot* own = FindCollider(b.body.shape);
    const SphereShape s = BodySphere(b);
    scratchIds_.clear();
    // Without a usable sphere the list stays empty, and the merge below then reports Exit for
    // everything the body was inside.
    if (own && s.radius > 0.0f) {
        // A trigger body senses every collider; a solid one only trigger colliders.
        const bool ownTrigger = own->desc.isTrigger;
        const glm::vec3 reach(s.radius);
        Broadphase({s.center - reach, s.center + reach});
        for (uint32_t index : candidates_) {
            const ColliderSlot& c = colliders_[index];
            if (PartOf(c, b.body) || !Accepts(c, b.body.desc.collisionMask, QueryTriggers::Collide)) continue;
            if (!ownTrigger && !c.desc.isTrigger) continue;
            const bool inside = WithShape(c.desc, [&](const auto& shape) { return Overlaps(s, shape); });
            if (inside) scratchIds_.push_back(c.id);
        }
    }
    // Each id in either list gives one event. b.triggers must still be the previous step's list
    // here, so it is replaced only afterwards.
    MergeSorted(b.triggers, scratchIds_, [&](ColliderId id, bool before, bool now) {
        const TriggerPhase phase = before && now ? TriggerPhase::Stay
                                   : now         ? TriggerPhase::Enter
                                                 : TriggerPhase::Exit;
        triggerEvents_.push_back({b.body.id, id, phase});
    });
    b.triggers.assign(scratchIds_.begin(), scratchIds_.end());
}

}  // namespace engine::physics
