#pragma once
// Environment pieces: one family (sub-world) of consecutive ground-and-scenery pieces.
#include <optional>
#include <string>
#include <vector>

#include "levels/model_asset.h"

struct SegmentInfo {
    const ModelAsset* assetSegment = nullptr;
    bool xFlippable = false;
    /// May trade places with the other randomizeable pieces of its family.
    bool randomizeable = false;
};

struct SideSegment {
    std::string name;
    /// Absent when the family was authored without a list.
    std::optional<std::vector<SegmentInfo>> allSegements;

    /// The pieces; creates and keeps an empty list when none was authored.
    std::vector<SegmentInfo>& GetallSegements();
    /// A new list: fixed pieces keep their places, randomizeable ones are shuffled among theirs.
    std::vector<SegmentInfo> GetRandomizedList() const;
    size_t Count() const { return allSegements ? allSegements->size() : 0; }
};
