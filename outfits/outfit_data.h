#pragma once
// The outfit catalogue: every outfit the runner can wear, its tier and the character it dresses,
// and each tier's gem prices. Authored content, read-only while the game runs; tiers are kind
// tokens compared by identity. The first outfit of the catalogue is the fallback everywhere.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"

class FloatVariable;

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
/// Its bonus lists give, per pick-up kind (by name), the bonus at each upgrade level, ascending
/// (content/outfits/outfit_bonuses.json).
struct OutfitBonus {
    const OutfitTier* outfitTier = nullptr;
    std::vector<int32_t> allTierCosts;
    std::vector<std::pair<std::string, std::vector<int32_t>>> allTierPowerupUpgrades;

    /// The kind's bonus list, or null.
    const std::vector<int32_t>* Upgrades(const std::string& pickUpType) const;
};

struct AllOutfitBonuses {
    std::vector<OutfitBonus> allOutfitBonusValues;
    /// The shared bonus variable of each boosted pick-up kind (by name): extra seconds for a
    /// power-up, a percentage of extra tokens for the token.
    std::vector<std::pair<std::string, FloatVariable*>> allPowerUpBonuses;

    /// The tier's table, or null.
    const OutfitBonus* Find(const OutfitTier* tier) const;
    /// The kind's bonus variable, or null.
    FloatVariable* Variable(const std::string& pickUpType) const;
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

    // The outfit bonuses (outfits/outfit_bonuses.cpp). A tier without a list for the kind, or an
    // empty list, is a data error: it is logged and the bonus is 0.
    /// Every bonus variable back to 0.
    void ResetAllOutfitBonuses() const;
    /// The kind's variable = its bonus at the level (clamped to the list).
    void SetOutfitBonuses(const OutfitTier* tier, const std::string& pickUpType, int32_t upgradeLevel) const;
    /// The bonus at the level; past the list's end, its last value.
    int32_t GetOutfitBonus(const OutfitTier* tier, const std::string& pickUpType, int32_t upgradeLevel) const;
    /// The tier's bonus at its top level.
    int32_t GetLocalMaxOutfitBonus(const OutfitTier* tier, const std::string& pickUpType) const;
    /// The largest bonus of the kind over every tier (0 when none has one).
    int32_t GetTotalMaxOutfitBonus(const std::string& pickUpType) const;
};
