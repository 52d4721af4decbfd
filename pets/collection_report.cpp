/*
 * Gathers the pet, outfit, token and reveal data from their separate managers into one JSON
 * object, taken at the moment of the call. Absent single items are written as null, so the keys
 * are the same every time.
 */
#include "pets/collection_report.h"

#include "economy/collection_share_information.h"
#include "economy/static_consumable_game_data.h"
#include "outfits/static_local_outfit_data_manager.h"
#include "pets/companion/runner_pet_manager.h"
#include "pets/pet_ui_token_bar.h"
#include "pets/static_local_pet_manager.h"

engine::Json CollectionReport() {
    engine::Json j = engine::Json::object();
    // Starting from an explicit array makes a player without pets give [] and not null.
    engine::Json owned = engine::Json::array();
    for (const PetLocalData& pet : StaticLocalPetManager::allLoadedPets().allSavedPets)
        owned.push_back(pet.PetBaseID);
    j["pets"] = std::move(owned);
    const PetLocalData* runner = StaticLocalPetManager::GetRunnerPet();
    j["runnerPet"] = runner ? engine::Json(runner->PetBaseID) : engine::Json(nullptr);
    const OutfitLocalData* worn = StaticLocalOutfitDataManager::GetRunnerOutfit();
    j["outfit"] = worn ? engine::Json(worn->outfitBaseID) : engine::Json(nullptr);
    const ConsumableLocalData& balances = StaticConsumableGameData::localData();
    // The needed amount goes in first and the balance second; the fill comes from the shared meter
    // function, so the report does not work it out separately.
    const PetMeterFill fill = MeterFillFor(balances.currentNeededTokens, balances.currentTokenCurrency);
    j["meter"] = {{"tokens", balances.currentTokenCurrency},
                  {"needed", balances.currentNeededTokens},
                  {"fill", fill.fill}};
    engine::Json queue = engine::Json::array();
    // Rewards are written by name, so the report does not depend on their numeric values.
    for (const RewardCollectionInfo& entry : SharedCollectionInformation().allRewards)
        queue.push_back({{"reward", RewardTypeName(entry.reward)}, {"ids", entry.rewardIDs}});
    j["collectionQueue"] = std::move(queue);
    // No live companion is a normal case.
    const RunnerPetManager* companion = RunnerPetManager::Live();
    j["companion"] = companion ? companion->Report() : engine::Json(nullptr);
    return j;
}
