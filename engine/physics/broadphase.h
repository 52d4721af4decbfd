#pragma once
// Broadphase: bounds kept sorted by their lowest z. The track runs towards +z, so a query around the
// runner only walks the few entries whose z interval can reach it.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/geometry.h"

namespace engine::physics {

class ZIntervals {
public:
    /// Marks an entry that Compact drops.
    static constexpr uint32_t kDropped = UINT32_MAX;

    /// Replace every entry; entry i gets `bounds[i]`.
    void Rebuild(const std::vector<Aabb>& bounds);
    /// Move entry `index` (cheap; the order is repaired before the next query).
    void Update(uint32_t index, const Aabb& bounds);
    /// Entry `index` stops meeting any query until it is updated again; its place in the order stays.
    void Hide(uint32_t index);
    /// Add entry `index`, which must be size() (cheap; the order is repaired before the next query).
    /// False, and nothing added, for any other index.
    bool Insert(uint32_t index, const Aabb& bounds);
    /// Entry i becomes entry newIndex[i], or goes if that is kDropped; newIndex keeps the order of
    /// the kept ones, so the sorted order needs no repair.
    void Compact(const std::vector<uint32_t>& newIndex);
    size_t size() const { return entries_.size(); }

    /// Calls visit(index) for every entry whose bounds overlap `box`, in no particular order.
    template <class Visit>
    void Query(const Aabb& box, Visit&& visit) {
        QueryBounds(box, [&visit](uint32_t index, const Aabb&) { visit(index); });
    }
    /// As Query, calling visit(index, bounds) with the entry's bounds.
    template <class Visit>
    void QueryBounds(const Aabb& box, Visit&& visit) {
        Sort();
        const float lowest = box.min.z - maxSpanZ_;
        auto it = std::lower_bound(entries_.begin(), entries_.end(), lowest,
                                   [](const Entry& e, float z) { return e.bounds.min.z < z; });
        for (; it != entries_.end() && it->bounds.min.z <= box.max.z; ++it) {
            if (Beside(it->bounds, box)) visit(it->index, it->bounds);
        }
    }

    /// Whether bounds `b` meet `box`, as a query tests them.
    static bool Meets(const Aabb& b, const Aabb& box) { return b.min.z <= box.max.z && Beside(b, box); }

private:
    // What a query asks of an entry it walks past (those walked past already start low enough).
    static bool Beside(const Aabb& b, const Aabb& box) {
        return !(b.max.z < box.min.z || b.max.x < box.min.x || b.min.x > box.max.x || b.max.y < box.min.y ||
                 b.min.y > box.max.y);
    }
    struct Entry {
        Aabb bounds;
        uint32_t index;
    };
    void Sort();

    std::vector<Entry> entries_;
    std::vector<uint32_t> slotOf_;
    float maxSpanZ_ = 0.0f;
    bool unsorted_ = false;
};

}  // namespace engine::physics
