/*
 * Gives access to a family's pieces and builds shuffled copies of them, leaving the authored list
 * unchanged.
 */
#include "levels/side_segment.h"

#include "platform/random.h"

std::vector<SegmentInfo>& SideSegment::GetallSegements() {
    if (!allSegements) allSegements.emplace();
    return *allSegements;
}

std::vector<SegmentInfo> SideSegment::GetRandomizedList() const {
    std::vector<SegmentInfo> result;
    if (!allSegements) return result;
    std::vector<SegmentInfo> pool;
    for (const auto& piece : *allSegements)
        if (piece.randomizeable) pool.push_back(piece);
    result.reserve(allSegements->size());
    for (const auto& piece : *allSegements) {
        if (!piece.randomizeable) {
            result.push_back(piece);
            continue;
        }
        // Drawing without replacement uses each randomizeable piece once. The pool starts with one
        // piece per such slot, so it cannot run empty here.
        const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
        result.push_back(pool[static_cast<size_t>(pick)]);
        pool.erase(pool.begin() + pick);
    }
    return result;
}
