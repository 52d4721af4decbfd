#pragma once
// The outfit catalogue: every outfit the runner can wear, its tier and the character it dresses,
// and each tier's gem prices. Authored content, read-only while the game runs; tiers are kind
// tokens compared by identity. The first outfit of the catalogue is the fallback everywhere.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

/// A tier of outfits: the key of the price and bonus tables.
struct OutfitTier {
    std::string name;
};

/// One run bonus an outfit grants: the tier table to read and the pick-up kind it boosts (by the
/// kind's name in the pick-up table).
struct OutfitPowerupData {
    const OutfitTier* outfitTier = nullptr;
    std::string pickUpType;
};

/// The runner's colours in an outfit (the runner is built of primitives).
struct OutfitModel {
    engine::Color body{1, 1, 1};
    engine::Color head{1, 1, 1};
    engine::Color accent{1, 1, 1};
};

struct OutfitDataType {
    int32_t ID = 0;
    std::string displayName;
    /// Localization key of the shown name.
    std::string actualName;
    /// The colour of the outfit's badge on reward screens and in the wardrobe.
    engine::Color outfitIcon{1, 1, 1};
    OutfitModel outfitPrefab;
    bool live = true;
    const OutfitTier* outfitTier = nullptr;
    std::vector<OutfitPowerupData> allOutfitBonuses;

    /// Nothing is loaded on demand yet: models are built from the look when shown.
    void UnloadAll() {}
};

/// One tier's prices: entry 0 buys an outfit of the tier, entry k raises it from level k - 1 to k.
struct OutfitBonus {
    const OutfitTier* outfitTier = nullptr;
    std::vector<int32_t> allTierCosts;
};

struct AllOutfitBonuses {
    std::vector<OutfitBonus> allOutfitBonusValues;

    /// The tier's table, or null.
    const OutfitBonus* Find(const OutfitTier* tier) const;
};

class AllOutfitData {
public:
    std::vector<OutfitDataType> allOutfitDataTypes;
    AllOutfitBonuses allOutfitBonuses;

    /// The first outfit with that ID, or null.
    const OutfitDataType* GetOutfitData(int32_t outfitID) const;
    /// The fallback outfit (the catalogue's first), or null for an empty catalogue.
    const OutfitDataType* First() const;
    /// Unloads every outfit except the worn one (every one when nothing is worn).
    void UnloadAllOutfitsExceptRunner(const int32_t* wornID);
    /// The gem price at `upgradeLevel` of the tier's list; -1 when the tier or the level has none.
    int32_t GetTierCost(const OutfitTier* tier, int32_t upgradeLevel) const;
    /// The number of prices of the tier (0 when it has none).
    int32_t GetUpgradeMax(const OutfitTier* tier) const;
};
