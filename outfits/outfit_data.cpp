/*
 * Answers catalogue and price lookups by linear scan, where the first match wins. Both price
 * queries go through AllOutfitBonuses::Find, which compares tiers by address, so two tiers with
 * equal names are still different keys.
 */
#include "outfits/outfit_data.h"

const OutfitBonus* AllOutfitBonuses::Find(const OutfitTier* tier) const {
    for (const OutfitBonus& bonus : allOutfitBonusValues)
        if (bonus.outfitTier == tier) return &bonus;
    return nullptr;
}

const OutfitDataType* AllOutfitData::GetOutfitData(int32_t outfitID) const {
    for (const OutfitDataType& outfit : allOutfitDataTypes)
        if (outfit.ID == outfitID) return &outfit;
    return nullptr;
}

const OutfitDataType* AllOutfitData::First() const {
    return allOutfitDataTypes.empty() ? nullptr : &allOutfitDataTypes.front();
}

void AllOutfitData::UnloadAllOutfitsExceptRunner(const int32_t* wornID) {
    for (OutfitDataType& outfit : allOutfitDataTypes)
        if (!wornID || outfit.ID != *wornID) outfit.UnloadAll();
}

int32_t AllOutfitData::GetTierCost(const OutfitTier* tier, int32_t upgradeLevel) const {
    const OutfitBonus* bonus = allOutfitBonuses.Find(tier);
    // The sign is tested before the cast, since a negative level would turn into a huge index.
    // With three prices, levels 0 to 2 have one and level 3 gives -1.
    if (!bonus || upgradeLevel < 0 || static_cast<size_t>(upgradeLevel) >= bonus->allTierCosts.size())
        return -1;
    return bonus->allTierCosts[static_cast<size_t>(upgradeLevel)];
}

int32_t AllOutfitData::GetUpgradeMax(const OutfitTier* tier) const {
    const OutfitBonus* bonus = allOutfitBonuses.Find(tier);
    return bonus ? static_cast<int32_t>(bonus->allTierCosts.size()) : 0;
}
