#pragma once
// A world's catalogue: which obstacle models, environment families, level blocks, particles and
// lighting the world uses. Maps keep authored order; the generator walks `levelBlocks` in it.
#include <string>
#include <vector>

#include "foundation/serializable_dictionary.h"
#include "levels/level_block.h"
#include "levels/level_kinds.h"
#include "levels/model_asset.h"
#include "levels/side_segment.h"
#include "platform/json.h"

struct SO_WorldReferenceData {
    template <class K, class V>
    using Map = Trevik::Utils::SerializableDictionary<const K*, V>;

    std::string name;
    Map<SizeType, std::vector<const ModelAsset*>> availableObstacles;
    Map<SideType, std::vector<const SideSegment*>> environmentReferences;
    /// A null entry stands for a block reference that could not be resolved.
    Map<TierType, std::vector<const LevelBlock*>> levelBlocks;
    float premadeEnvBetweenLevelBlockChance = 0.3f;
    bool canSeeMultiPremadeBetweenLevelBlock = false;
    bool invertedGround = false;
    Map<ChanceTypes, std::vector<const ModelAsset*>> particleReferences;
    /// The content file of the world's look (sky, fog, lights, far scenery, bend), read when the
    /// world becomes current.
    std::string LightingSettings;
    std::vector<const ModelAsset*> portalProps;

    const auto& AvailableObstacles() const { return availableObstacles; }
    const auto& AvailableEnvironments() const { return environmentReferences; }
    const auto& AvailableLevelBlocks() const { return levelBlocks; }
    float PremadeEnvBetweenLevelBlockChance() const { return premadeEnvBetweenLevelBlockChance; }
    bool CanSeeMultiPremadeBetweenLevelBlock() const { return canSeeMultiPremadeBetweenLevelBlock; }
    const auto& AvailableParticles() const { return particleReferences; }
    const std::string& AvailableLightingSettings() const { return LightingSettings; }
    const std::vector<const ModelAsset*>& AvailableportalProps() const { return portalProps; }

    /// Whether the block can be built here; logs every problem it finds.
    bool IsLevelBlockCapable(const LevelBlock& levelBlock) const;
};
