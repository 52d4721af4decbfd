/*
 * Answers ray and overlap queries against the collision world without changing any collider or
 * body. Each query checks its input, lets the broadphase propose slots near the probe's bounds,
 * filters them with Accepts and settles the rest with an exact shape test through WithShape. Rays
 * keep the nearest hit; overlaps keep the lowest slots in a heap, which the public methods then
 * copy out as ids or user data. The methods are const but share mutable scratch lists, so hits_
 * must be read before the next query, and two queries must not run on one world at the same time.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/world.h"

namespace engine::physics {
namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Bounds of a ray for the broadphase; an endless ray is cut at a distance no track reaches.
Aabb RayBounds(const glm::vec3& origin, const glm::vec3& dir, float maxDistance) {
    // The cut also keeps the arithmetic finite: an infinite distance times a zero direction
    // component would be NaN and spoil the bounds. Only the broadphase box is shortened; the shape
    // tests still get the caller's maxDistance.
    const glm::vec3 end = origin + dir * std::min(maxDistance, 1e7f);
    // A ray may run towards negative coordinates, so the ends are sorted per axis: from z 5 going
    // 10 units along -z, the box spans -5 to 5.
    return {glm::min(origin, end), glm::max(origin, end)};
}

}  // namespace

// Slot order is id order, so the lowest slots are the lowest ids. A busy stretch puts far more
// colliders in reach than the caller has room for: keep the best out.size() in a heap instead of
// sorting every candidate.
template <class Inside>
size_t World::LowestIdHits(const Aabb& box, LayerMask mask, QueryTriggers triggers, size_t limit,
                           Inside&& inside) const {
    RefreshBroadphase();
    hits_.clear();
    broadphase_.Query(box, [&](uint32_t index) {
        // The front of the max-heap is the worst slot kept, so once the heap is full a higher slot
        // can skip the costly tests. With limit 2 and matching slots arriving as 7, 3, 5, 9, 1: 5
        // replaces 7, 9 is skipped, 1 replaces 5, and the result is 1, 3. The limit must be at
        // least 1, or front() would read an empty heap; the callers return early on 0.
        if (hits_.size() == limit && index > hits_.front()) return;
        const ColliderSlot& c = colliders_[index];
        if (!Accepts(c, mask, triggers) || !inside(c)) return;
        if (hits_.size() == limit) {
            // pop_heap moves the highest slot to the back, where it can be overwritten; the
            // push_heap below then restores the heap for either branch.
            std::pop_heap(hits_.begin(), hits_.end());
            hits_.back() = index;
        } else {
            hits_.push_back(index);
        }
        std::push_heap(hits_.begin(), hits_.end());
    });
    std::sort_heap(hits_.begin(), hits_.end());
    return hits_.size();
}

std::optional<RayHit> World::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     LayerMask mask, QueryTriggers triggers) const {
    const float len = glm::length(direction);
    // The negated comparison also turns away a NaN distance. An infinite maxDistance is accepted,
    // while a zero direction is refused before the division below.
    if (!Finite(origin) || !std::isfinite(len) || len <= 0.0f || !(maxDistance >= 0.0f)) return std::nullopt;
    const glm::vec3 dir = direction / len;
    Broadphase(RayBounds(origin, dir, maxDistance), false);

    std::optional<RayHit> best;
    for (uint32_t index : candidates_) {  // in no order: a tie keeps the lower id
        const ColliderSlot& c = colliders_[index];
        if (!Accepts(c, mask, triggers)) continue;
        float distance = 0.0f;
        glm::vec3 normal(0.0f);
        // The search shortens as hits are found, but the comparison below does not count on the
        // shape test to honour this limit.
        const float limit = best ? best->distance : maxDistance;
        const bool hit = WithShape(c.desc, [&](const auto& shape) {
            return physics::Raycast(shape, origin, dir, limit, distance, normal);
        });
        // If ids 9 and 4 are both hit at distance 2, then 4 wins in either order: it replaces 9
        // when it comes second, and 9 is skipped when it does.
        if (!hit ||
            (best && (distance > best->distance || (distance == best->distance && c.id > best->collider))))
            continue;
        best = RayHit{c.id, origin + dir * distance, normal, distance};
    }
    return best;
}

std::optional<RayHit> World::Linecast(const glm::vec3& from, const glm::vec3& to, LayerMask mask,
                                      QueryTriggers triggers) const {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    // Equal end points give no direction, and a NaN length fails the same test, so both report no
    // hit.
    if (!(len > 0.0f)) return std::nullopt;
    return Raycast(from, d / len, len, mask, triggers);
}

size_t World::SphereHits(const glm::vec3& center, float radius, LayerMask mask, size_t limit,
                         QueryTriggers triggers) const {
    // Zero room must stop here because LowestIdHits needs a limit of at least 1. A radius of 0 is
    // valid and probes a single point.
    if (limit == 0 || !Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return 0;
    const SphereShape probe{center, radius};
    return LowestIdHits(BoundsOf(probe), mask, triggers, limit, [&probe](const ColliderSlot& c) {
        return WithShape(c.desc, [&probe](const auto& shape) { return Overlaps(probe, shape); });
    });
}

size_t World::BoxHits(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                      LayerMask mask, size_t limit, QueryTriggers triggers) const {
    const float qlen = glm::length(rotation);
    if (limit == 0 || !Finite(center) || !Finite(halfExtents) || !(qlen > 0.0f) || !std::isfinite(qlen))
        return 0;
    // The rotation is brought to unit length, which is why a zero quaternion is refused above.
    // Negative half extents describe the same box as positive ones.
    const OrientedBox probe{center, rotation / qlen, glm::abs(halfExtents)};
    return LowestIdHits(BoundsOf(probe), mask, triggers, limit, [&probe](const ColliderSlot& c) {
        return WithShape(c.desc, [&probe](const auto& shape) { return Overlaps(probe, shape); });
    });
}

size_t World::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask, std::span<ColliderId> out,
                            QueryTriggers triggers) const {
    const size_t n = SphereHits(center, radius, mask, out.size(), triggers);
    // hits_ holds slot indices, not ids, so it is translated at once, before another query refills
    // it. The span's size was the limit, so n always fits.
    for (size_t i = 0; i < n; ++i) out[i] = colliders_[hits_[i]].id;
    return n;
}

size_t World::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                         LayerMask mask, std::span<ColliderId> out, QueryTriggers triggers) const {
    const size_t n = BoxHits(center, halfExtents, rotation, mask, out.size(), triggers);
    for (size_t i = 0; i < n; ++i) out[i] = colliders_[hits_[i]].id;
    return n;
}

void World::OverlapBoxesUserData(std::span<const glm::vec3> centers, std::span<const glm::vec3> halfExtents,
                                 LayerMask mask, std::span<const std::span<uint64_t>> out,
                                 std::span<size_t> counts, QueryTriggers triggers) const {
    const size_t boxes =
        std::min({centers.size(), halfExtents.size(), out.size(), counts.size(), kMaxBoxesAtOnce});
    std::array<OrientedBox, kMaxBoxesAtOnce> probes{};
    std::array<Aabb, kMaxBoxesAtOnce> reach{};
    std::array<bool, kMaxBoxesAtOnce> valid{};
    // Starts inside out, so the first valid box replaces both corners.
    Aabb all{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    bool any = false;
    // Clears the whole span, so boxes beyond the shortest list or beyond kMaxBoxesAtOnce report 0
    // hits.
    for (size_t k = 0; k < counts.size(); ++k) counts[k] = 0;
    for (size_t k = 0; k < boxes; ++k) {
        boxHits_[k].clear();
        // An empty output span makes a box invalid too, which keeps its heap limit at 1 or more in
        // the walk below.
        valid[k] = !out[k].empty() && Finite(centers[k]) && Finite(halfExtents[k]);
        if (!valid[k]) continue;
        probes[k] = OrientedBox{centers[k], glm::quat(1, 0, 0, 0), glm::abs(halfExtents[k])};
        reach[k] = BoundsOf(probes[k]);
        all.min = glm::min(all.min, reach[k].min);
        all.max = glm::max(all.max, reach[k].max);
        any = true;
    }
    if (!any) return;
    RefreshBroadphase();
    // Each box keeps what its own query would: the candidates its bounds meet, tested against its
    // shape, the lowest slots first.
    broadphase_.QueryBounds(all, [&](uint32_t index, const Aabb& bounds) {
        const ColliderSlot& c = colliders_[index];
        if (!Accepts(c, mask, triggers)) return;
        for (size_t k = 0; k < boxes; ++k) {
            // The joint bounds also cover the gaps between boxes. With boxes spanning x -2.5 to
            // -1.5 and 1.5 to 2.5, a collider around x 0 is visited but meets neither.
            if (!valid[k] || !ZIntervals::Meets(bounds, reach[k])) continue;
            std::vector<uint32_t>& hits = boxHits_[k];
            const size_t limit = out[k].size();
            if (hits.size() == limit && index > hits.front()) continue;
            const OrientedBox& probe = probes[k];
            if (!WithShape(c.desc, [&probe](const auto& shape) { return Overlaps(probe, shape); })) continue;
            if (hits.size() == limit) {
                std::pop_heap(hits.begin(), hits.end());
                hits.back() = index;
            } else {
                hits.push_back(index);
            }
            std::push_heap(hits.begin(), hits.end());
        }
    });
    // Invalid boxes are included: their lists were cleared above, so they write nothing and count
    // 0.
    for (size_t k = 0; k < boxes; ++k) {
        std::vector<uint32_t>& hits = boxHits_[k];
        std::sort_heap(hits.begin(), hits.end());
        for (size_t i = 0; i < hits.size(); ++i) out[k][i] = colliders_[hits[i]].desc.userData;
        counts[k] = hits.size();
    }
}

size_t World::OverlapSphereUserData(const glm::vec3& center, float radius, LayerMask mask,
                                    std::span<uint64_t> out, QueryTriggers triggers) const {
    const size_t n = SphereHits(center, radius, mask, out.size(), triggers);
    for (size_t i = 0; i < n; ++i) out[i] = colliders_[hits_[i]].desc.userData;
    return n;
}

size_t World::OverlapBoxUserData(const glm::vec3& center, const glm::vec3& halfExtents,
                                 const glm::quat& rotation, LayerMask mask, std::span<uint64_t> out,
                                 QueryTriggers triggers) const {
    const size_t n = BoxHits(center, halfExtents, rotation, mask, out.size(), triggers);
    for (size_t i = 0; i < n; ++i) out[i] = colliders_[hits_[i]].desc.userData;
    return n;
}

}  // namespace engine::physics
