#include "engine/physics/broadphase.h"

namespace engine::physics {

void ZIntervals::Rebuild(const std::vector<Aabb>& bounds) {
    entries_.clear();
    entries_.reserve(bounds.size());
    slotOf_.assign(bounds.size(), 0);
    maxSpanZ_ = 0.0f;
    for (uint32_t i = 0; i < bounds.size(); ++i) {
        entries_.push_back({bounds[i], i});
        maxSpanZ_ = std::max(maxSpanZ_, bounds[i].max.z - bounds[i].min.z);
    }
    // Ties broken by index give the stable order without stable_sort's scratch allocation.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.bounds.min.z < b.bounds.min.z || (a.bounds.min.z == b.bounds.min.z && a.index < b.index);
    });
    for (uint32_t slot = 0; slot < entries_.size(); ++slot) slotOf_[entries_[slot].index] = slot;
    unsorted_ = false;
}

void ZIntervals::Update(uint32_t index, const Aabb& bounds) {
    if (index >= slotOf_.size()) return;
    const uint32_t slot = slotOf_[index];
    entries_[slot].bounds = bounds;
    // Only a move past a neighbour breaks the order.
    if ((slot > 0 && entries_[slot - 1].bounds.min.z > bounds.min.z) ||
        (slot + 1 < entries_.size() && entries_[slot + 1].bounds.min.z < bounds.min.z))
        unsorted_ = true;
    // The span bound only grows between rebuilds; a loose bound costs a few extra checks, never a miss.
    maxSpanZ_ = std::max(maxSpanZ_, bounds.max.z - bounds.min.z);
}

void ZIntervals::Hide(uint32_t index) {
    if (index >= slotOf_.size()) return;
    // The lowest z keeps the order; a top below everything fails the first test of every query.
    entries_[slotOf_[index]].bounds.max = glm::vec3(-std::numeric_limits<float>::infinity());
}

bool ZIntervals::Insert(uint32_t index, const Aabb& bounds) {
    if (index != slotOf_.size()) return false;
    const uint32_t slot = static_cast<uint32_t>(entries_.size());
    entries_.push_back({bounds, index});
    slotOf_.push_back(slot);
    if (slot > 0 && entries_[slot - 1].bounds.min.z > bounds.min.z) unsorted_ = true;
    maxSpanZ_ = std::max(maxSpanZ_, bounds.max.z - bounds.min.z);
    return true;
}

void ZIntervals::Compact(const std::vector<uint32_t>& newIndex) {
    size_t kept = 0;
    for (const Entry& e : entries_) {
        const uint32_t to = e.index < newIndex.size() ? newIndex[e.index] : kDropped;
        if (to == kDropped) continue;
        entries_[kept++] = {e.bounds, to};
    }
    entries_.resize(kept);
    slotOf_.resize(kept);
    for (uint32_t slot = 0; slot < entries_.size(); ++slot) slotOf_[entries_[slot].index] = slot;
}

void ZIntervals::Sort() {
    if (!unsorted_) return;
    // Moving colliders shift a little per step, so the order is nearly right: insertion sort.
    for (size_t i = 1; i < entries_.size(); ++i) {
        Entry e = entries_[i];
        size_t j = i;
        for (; j > 0 && entries_[j - 1].bounds.min.z > e.bounds.min.z; --j) entries_[j] = entries_[j - 1];
        entries_[j] = e;
    }
    for (uint32_t slot = 0; slot < entries_.size(); ++slot) slotOf_[entries_[slot].index] = slot;
    unsorted_ = false;
}

}  // namespace engine::physics
