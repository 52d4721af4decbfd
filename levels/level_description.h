#pragma once
// The request for one level, filled in by the level scaler (or authored once as the tutorial).
#include <cstdint>
#include <limits>

#include "foundation/serializable_dictionary.h"
#include "levels/level_block.h"
#include "levels/level_kinds.h"

struct LevelDescription {
    const SO_WorldDataTypes* Theme = nullptr;
    int32_t NumLevelBlocks = 5;
    /// Tier weights in percent; walked in insertion order.
    Trevik::Utils::SerializableDictionary<const TierType*, float> UseTierTypesOf;
    /// A block the level must contain (a bespoke block).
    const LevelBlock* levelBlock = nullptr;
    /// The gem is allowed from the block starting at or after this segment index; the default means none.
    int32_t GemAtSegment = std::numeric_limits<int32_t>::max();
    bool HasPowerup = false;
    bool SpawnStartCamera = false;
    /// The world this level's closing portal leads to; none means no portal segment.
    const SO_WorldDataTypes* PortalTo = nullptr;
};
