#pragma once
// The level content of the game, loaded once: kind tokens, models, level blocks, world catalogues,
// the generator with its drawers, tier buckets, the speed-up, gem gaps, the world unlock table, the tutorial
// level and the bespoke levels. Everything is owned here and handed out by pointer, so kind tokens
// and assets compare by identity; the registry therefore never moves or copies.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "flow/time_scale_controller.h"
#include "foundation/content_reader.h"
#include "levels/all_worlds_data.h"
#include "levels/bespoke_ux.h"
#include "levels/gem_pickup_data.h"
#include "levels/level_block_only_generator.h"
#include "levels/level_settings.h"
#include "levels/level_unlock_data.h"
#include "levels/tier_buckets.h"

struct LevelContent {
    LevelContent() = default;
    LevelContent(const LevelContent&) = delete;
    LevelContent& operator=(const LevelContent&) = delete;

    std::deque<SizeType> sizeTypes;
    std::deque<SideType> sideTypes;
    std::deque<PickUpType> pickUpTypes;
    std::deque<TierType> tierTypes;
    std::deque<ChanceTypes> chanceTypes;
    std::deque<PortalElementType> portalElementTypes;
    std::deque<SO_WorldDataTypes> worldTypes;

    std::deque<ModelAsset> models;
    std::deque<LevelBlock> blocks;
    std::deque<SideSegment> sideSegments;
    std::deque<SO_WorldReferenceData> worlds;

    SO_AllWorldsData allWorldsData;
    ParticleDrawer particleDrawer;
    LaneBasisPortalDrawer portalDrawer, levelSpawnerDrawer, enterLevelDrawer, newWorldCameraDrawer;
    LevelBlockOnlyGenerator generator;
    LevelSettings levelSettings;

    LevelBlockTierBucketData tierBuckets;
    LevelTimeScalingSettings speedUp;
    GemPickupGoogleImporter gemData;
    LevelUnlockGoogleData levelUnlockData;
    LevelDescription tutorial;
    std::vector<BespokeUX> bespokeUXs;

    const SizeType* FindSize(const std::string& name) const { return FindIn(sizeTypes, name); }
    const SideType* FindSide(const std::string& name) const { return FindIn(sideTypes, name); }
    const PickUpType* FindPickUp(const std::string& name) const { return FindIn(pickUpTypes, name); }
    const TierType* FindTier(const std::string& name) const { return FindIn(tierTypes, name); }
    const ChanceTypes* FindChance(const std::string& name) const { return FindIn(chanceTypes, name); }
    const PortalElementType* FindPortalElement(const std::string& name) const {
        return FindIn(portalElementTypes, name);
    }
    const SO_WorldDataTypes* FindWorldType(const std::string& name) const { return FindIn(worldTypes, name); }
    const SO_WorldDataTypes* FindWorldById(int32_t worldID) const;
    const LevelBlock* FindBlock(const std::string& name) const { return FindIn(blocks, name); }

private:
    template <class T>
    static const T* FindIn(const std::deque<T>& items, const std::string& name) {
        for (const auto& item : items)
            if (item.name == name) return &item;
        return nullptr;
    }
};

/// Loads the level content from the content folder (engine::Content). Problems are collected,
/// logged as errors, and loading goes on with what is usable; false when any problem was found.
bool LoadLevelContent(LevelContent& content, ContentProblems& problems);

/// The process-wide level content, loaded on first use.
const LevelContent& StaticLevelContent();
