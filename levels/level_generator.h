#pragma once
// A level generator turns one level description into the ordered parsed segments of the level.
#include <vector>

#include "levels/level_description.h"
#include "levels/level_segment.h"

class LevelGenerator {
public:
    virtual ~LevelGenerator() = default;
    /// `levelSegments` is always replaced by a new list, possibly empty.
    virtual void Generate(const LevelDescription& levelDescription,
                          std::vector<LevelSegment>& levelSegments) const = 0;
};
