/*
 * Looks up the worn outfit by its ID in the catalogue and writes the bonus of each of its entries.
 */
#include "outfits/outfit_bonus_applier.h"

#include "outfits/outfit_content.h"
#include "outfits/static_local_outfit_data_manager.h"

void ApplyOutfitBonuses(const AllOutfitData& catalogue, const OutfitLocalData* worn) {
    // Runs before the early return, so with nothing worn, or an ID the catalogue lacks, no bonus
    // of the previous outfit stays behind.
    catalogue.ResetAllOutfitBonuses();
    const OutfitDataType* outfit = worn ? catalogue.GetOutfitData(worn->outfitBaseID) : nullptr;
    if (!outfit) return;
    for (const OutfitPowerupData& entry : outfit->allOutfitBonuses)
        catalogue.SetOutfitBonuses(entry.outfitTier, entry.pickUpType, worn->upgradeLevel);
}

void ApplyWornOutfitBonuses() {
    ApplyOutfitBonuses(StaticOutfitContent().catalogue, StaticLocalOutfitDataManager::GetRunnerOutfit());
}
