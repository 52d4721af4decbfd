/*
 * Gives each reward kind its way of changing the player's state, its reveal entry and its preview.
 * GrantItem applies the values and saves, and ShowRewardPopup then queues an entry and asks for
 * the collection scene. Amounts grant every accepted value but reveal the first, while outfits and
 * pets queue IDs. Only outfits heed the save flag.
 */
#include "economy/rewards/reward_kinds.h"

#include <limits>

#include "economy/static_consumable_game_data.h"
#include "foundation/logger.h"
#include "foundation/save_data_manager.h"
#include "outfits/outfit_data.h"
#include "outfits/static_local_outfit_data_manager.h"
#include "pets/pet_data.h"
#include "pets/static_local_pet_manager.h"

using Trevik::SaveLoad::SaveDataManager;

namespace {
std::string PlusAmount(int32_t value) {
    return "+ " + std::to_string(value);
}

/// An amount's reveal shows the first value; a call without one is the caller's mistake.
bool HasAmount(const std::vector<int32_t>& values, const char* kind) {
    if (!values.empty()) return true;
    Logger::LogError(std::string("A ") + kind + " reward was given no amount: nothing to show");
    return false;
}

// Falls back to the catalogue's first outfit for an unknown ID, and gives null without a
// catalogue. Granting and revealing both use it, so the player is shown the outfit that was added.
const OutfitDataType* OutfitOrFirst(const AllOutfitData* catalogue, int32_t id) {
    if (!catalogue) return nullptr;
    const OutfitDataType* outfit = catalogue->GetOutfitData(id);
    return outfit ? outfit : catalogue->First();
}
}  // namespace

// ---- gems ----

void Reward_Gems::GrantItem(const std::vector<int32_t>& values, bool) {
    ConsumableGameData fallback;
    // Without gameData a local object takes the calls, so the loop needs no null check.
    ConsumableGameData& gems = gameData ? *gameData : fallback;
    for (int32_t v : values) gems.AddCurrency(v);
    SaveDataManager::Save();
}

void Reward_Gems::ShowRewardPopup(const std::vector<int32_t>& values) {
    if (HasAmount(values, "gem")) Queue({RewardTypes::gem, {values.front()}}, true);
}

std::string Reward_Gems::GetRewardDisplayText(int32_t value) const {
    return PlusAmount(value);
}

// ---- tokens ----

void Reward_Tokens::GrantItem(const std::vector<int32_t>& values, bool) {
    int32_t& tokens = StaticConsumableGameData::localData().currentTokenCurrency;
    for (int32_t v : values) {
        // Refusing negative values also keeps the subtraction below from overflowing.
        if (v < 0) {
            Logger::LogError("A token reward of " + std::to_string(v) +
                             " is refused: rewards only add tokens");
            continue;
        }
        // Compares before adding, because the sum itself could overflow. With 2147483600 tokens
        // and a reward of 100, the limit is 2147483547, so the balance stops at 2147483647.
        tokens = tokens > std::numeric_limits<int32_t>::max() - v ? std::numeric_limits<int32_t>::max()
                                                                  : tokens + v;
    }
    StaticConsumableGameData::SerializeLocalData();
    SaveDataManager::Save();
}

void Reward_Tokens::ShowRewardPopup(const std::vector<int32_t>& values) {
    if (HasAmount(values, "token")) Queue({RewardTypes::token, {values.front()}}, true);
}

std::string Reward_Tokens::GetRewardDisplayText(int32_t value) const {
    return PlusAmount(value);
}

// ---- outfits ----

void Reward_Outfit::GrantItem(const std::vector<int32_t>& values, bool save) {
    for (int32_t v : values)
        if (const OutfitDataType* outfit = OutfitOrFirst(outfitData, v))
            StaticLocalOutfitDataManager::AddOutfit({OutfitLocalData{0, outfit->ID, false}}, false);
    // With save false the outfits are added but neither serialised nor saved here; that is left to
    // the caller.
    if (!save) return;
    StaticLocalOutfitDataManager::SerializeAllOutfits();
    SaveDataManager::Save();
}

void Reward_Outfit::ShowRewardPopup(const std::vector<int32_t>& values) {
    RewardCollectionInfo entry{RewardTypes::outfit, {}};
    for (int32_t v : values)
        if (const OutfitDataType* outfit = OutfitOrFirst(outfitData, v))
            entry.rewardIDs.push_back(outfit->ID);
    // Without a catalogue the entry has no IDs, and the screen logs and drops it.
    Queue(std::move(entry), true);
}

// Looks the ID up strictly, with no fallback to the first outfit. When it returns false, icon is
// left as it was.
bool Reward_Outfit::GetRewardImage(int32_t value, RewardIcon& icon) const {
    const OutfitDataType* outfit = outfitData ? outfitData->GetOutfitData(value) : nullptr;
    if (!outfit) return false;
    icon = {outfit->outfitIcon, outfit->outfitPrefab.accent, ""};
    return true;
}

std::string Reward_Outfit::GetRewardDisplayText(int32_t value) const {
    const OutfitDataType* outfit = outfitData ? outfitData->GetOutfitData(value) : nullptr;
    // This is actualName, whereas the reveal screen writes displayName.
    return outfit ? outfit->actualName : "";
}

// ---- pets ----

void Reward_Pet::GrantItem(const std::vector<int32_t>& values, bool) {
    // The records are made from the IDs alone, without asking the catalogue.
    std::vector<PetLocalData> records;
    for (int32_t v : values) records.emplace_back(v);
    StaticLocalPetManager::AddPet(records);
    SaveDataManager::Save();
}

void Reward_Pet::ShowRewardPopup(const std::vector<int32_t>& values) {
    // Of several IDs, the screen shows the first.
    Queue({RewardTypes::pet, values}, true);
}

bool Reward_Pet::GetRewardImage(int32_t value, RewardIcon& icon) const {
    const PetDataVariations* pet = petData ? petData->GetPetData(value) : nullptr;
    if (!pet) return false;
    icon = {pet->IconAsset.background, pet->IconAsset.mark, pet->IconAsset.label};
    return true;
}

std::string Reward_Pet::GetRewardDisplayText(int32_t value) const {
    const PetDataVariations* pet = petData ? petData->GetPetData(value) : nullptr;
    return pet ? pet->petName : "";
}
