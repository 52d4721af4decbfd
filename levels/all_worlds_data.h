#pragma once
// The game's table of worlds, and the pick-up and portal models shared by every world.
#include "foundation/serializable_dictionary.h"
#include "levels/level_kinds.h"
#include "levels/model_asset.h"
#include "levels/world_reference_data.h"

struct PickUpData {
    Trevik::Utils::SerializableDictionary<const PickUpType*, const ModelAsset*> availablePickUps;
};

struct PortalData {
    Trevik::Utils::SerializableDictionary<const PortalElementType*, const ModelAsset*> portalElements;
};

struct SO_AllWorldsData {
    Trevik::Utils::SerializableDictionary<const SO_WorldDataTypes*, const SO_WorldReferenceData*>
        allWorldDataReferences;
    PickUpData pickUpData;
    PortalData portalData;

    /// The catalogue of a world, or null when the world has none.
    const SO_WorldReferenceData* Find(const SO_WorldDataTypes* world) const {
        auto* found = allWorldDataReferences.Find(world);
        return found ? *found : nullptr;
    }
};
