// The outfit bonus operations of the outfit catalogue: bonus values per tier, kind and upgrade
// level, and writing the worn outfit's bonuses into the shared variables the run reads.
#include <algorithm>

#include "foundation/logger.h"
#include "foundation/shared_variables.h"
#include "outfits/outfit_data.h"

namespace {
// Gives a list with at least one entry, or null, so callers may index it or take its back without
// checking for emptiness. A missing tier table, a missing kind and an empty list all log an error
// and end as null.
const std::vector<int32_t>* BonusList(const AllOutfitBonuses& bonuses, const OutfitTier* tier,
                                      const std::string& pickUpType) {
    const OutfitBonus* table = bonuses.Find(tier);
    const std::vector<int32_t>* list = table ? table->Upgrades(pickUpType) : nullptr;
    if (!list || list->empty()) {
        Logger::LogError("The outfit tier '" + (tier ? tier->name : std::string("?")) +
                         "' has no bonus list for '" + pickUpType + "': its bonus is 0");
        return nullptr;
    }
    return list;
}
}  // namespace

const std::vector<int32_t>* OutfitBonus::Upgrades(const std::string& pickUpType) const {
    for (const auto& [kind, list] : allTierPowerupUpgrades)
        if (kind == pickUpType) return &list;
    return nullptr;
}

// Null both for a kind that is not listed and for one listed with a null variable.
FloatVariable* AllOutfitBonuses::Variable(const std::string& pickUpType) const {
    for (const auto& [kind, variable] : allPowerUpBonuses)
        if (kind == pickUpType) return variable;
    return nullptr;
}

// Const because the catalogue merely points to the variables: their runtime values change, the
// catalogue does not.
void AllOutfitData::ResetAllOutfitBonuses() const {
    for (const auto& [kind, variable] : allOutfitBonuses.allPowerUpBonuses)
        if (variable) variable->RuntimeValue = 0;
}

void AllOutfitData::SetOutfitBonuses(const OutfitTier* tier, const std::string& pickUpType,
                                     int32_t upgradeLevel) const {
    FloatVariable* variable = allOutfitBonuses.Variable(pickUpType);
    if (!variable) {
        Logger::LogError("The pick-up kind '" + pickUpType +
                         "' has no bonus variable: its outfit bonus is lost");
        return;
    }
    // Overwrites instead of adding, so if an outfit lists a kind twice the later entry counts.
    variable->RuntimeValue = static_cast<float>(GetOutfitBonus(tier, pickUpType, upgradeLevel));
}

int32_t AllOutfitData::GetOutfitBonus(const OutfitTier* tier, const std::string& pickUpType,
                                      int32_t upgradeLevel) const {
    const std::vector<int32_t>* list = BonusList(allOutfitBonuses, tier, pickUpType);
    if (!list) return 0;
    const auto last = static_cast<int32_t>(list->size()) - 1;
    // Level 0 is the first entry. With {5, 10, 15}, last is 2, so level 7 gives 15 and level -1
    // gives 5.
    return (*list)[static_cast<size_t>(std::clamp(upgradeLevel, 0, last))];
}

// The last entry is the top one because OutfitBonusContent stores ascending lists only.
int32_t AllOutfitData::GetLocalMaxOutfitBonus(const OutfitTier* tier, const std::string& pickUpType) const {
    const std::vector<int32_t>* list = BonusList(allOutfitBonuses, tier, pickUpType);
    return list ? list->back() : 0;
}

// Tiers without the kind are passed over without a log, unlike in BonusList. Starting from 0 gives
// 0 when no tier boosts it, which GaugeBars turns into locked bars.
int32_t AllOutfitData::GetTotalMaxOutfitBonus(const std::string& pickUpType) const {
    int32_t best = 0;
    for (const OutfitBonus& table : allOutfitBonuses.allOutfitBonusValues)
        if (const std::vector<int32_t>* list = table.Upgrades(pickUpType))
            for (int32_t v : *list) best = std::max(best, v);
    return best;
}
