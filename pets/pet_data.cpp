/*
 * Sorts the pet catalogue into lists by world and by tier and answers lookups from them, or by ID
 * straight from the catalogue. The lists hold pointers into the catalogue vector, so PrepareLists
 * has to run again after pets are added, removed or reordered. The runner functions ask
 * StaticLocalPetManager which owned pet runs and match its PetBaseID to petID.
 */
#include "pets/pet_data.h"

#include "pets/static_local_pet_manager.h"

void AllPetData::PrepareLists() {
    cachedPetsPerWorld.clear();
    cachedPetsPerTier.clear();
    cachedAllPetVariations.clear();
    for (const PetDataVariations& pet : _allPetDataVariations) {
        cachedAllPetVariations.push_back(&pet);
        // A pet with no world or tier is left out of that list but still stands in the full one.
        if (pet.CameFrom) cachedPetsPerWorld[pet.CameFrom].push_back(&pet);
        if (pet.Tier) cachedPetsPerTier[pet.Tier].push_back(&pet);
    }
}

const PetDataVariations* AllPetData::GetPetData(int32_t petID) const {
    for (const PetDataVariations& pet : _allPetDataVariations)
        if (pet.petID == petID) return &pet;
    return nullptr;
}

const std::vector<const PetDataVariations*>* AllPetData::GetPetsAtTier(const PetTier* tierType) const {
    auto it = cachedPetsPerTier.find(tierType);
    return it == cachedPetsPerTier.end() ? nullptr : &it->second;
}

const std::vector<const PetDataVariations*>* AllPetData::GetPetsInWorld(
    const SO_WorldDataTypes* worldDataType) const {
    if (!worldDataType) return nullptr;
    auto it = cachedPetsPerWorld.find(worldDataType);
    return it == cachedPetsPerWorld.end() ? nullptr : &it->second;
}

// Null too when the runner's ID is not in the catalogue.
const ModelAsset* AllPetData::LoadRunnerPet() const {
    const PetLocalData* runner = StaticLocalPetManager::GetRunnerPet();
    const PetDataVariations* pet = runner ? GetPetData(runner->PetBaseID) : nullptr;
    return pet ? &pet->petPrefabAsset : nullptr;
}

void AllPetData::UnloadAllPetsExceptRunner() {
    const PetLocalData* runner = StaticLocalPetManager::GetRunnerPet();
    for (PetDataVariations& pet : _allPetDataVariations)
        if (!runner || pet.petID != runner->PetBaseID) pet.UnloadAll();
}
