/*
 * Answers what the next pet costs, which tier it comes from and which pet it is. The number of
 * pets owned is the index into FirstSequence, for cost and tier alike. DrawNextPet tries the fixed
 * first pet, then the needed tier, then the whole catalogue.
 */
#include "pets/pet_collection_settings.h"

#include <algorithm>

#include "pets/static_local_pet_manager.h"
#include "platform/random.h"

namespace {
bool Winnable(const PetDataVariations* pet) {
    return pet && pet->live && !StaticLocalPetManager::GetUnlockedPetLocalData(pet->petID);
}

/// One of `pets` that can be won, drawn at random; null when there is none.
const PetDataVariations* DrawAmong(const std::vector<const PetDataVariations*>& pets) {
    std::vector<const PetDataVariations*> candidates;
    for (const PetDataVariations* pet : pets)
        if (Winnable(pet)) candidates.push_back(pet);
    if (candidates.empty()) return nullptr;
    // The upper bound has to be exclusive: with 3 candidates the index is 0, 1 or 2.
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}
}  // namespace

int32_t PetCollectionSettings::GetMilestone() const {
    return GetMilestone(StaticLocalPetManager::OwnedCount());
}

int32_t PetCollectionSettings::GetMilestone(int32_t owned) const {
    if (FirstSequence.empty()) return 0;
    // With 3 entries, 5 pets owned reads entry 2, and a negative count reads entry 0. The empty
    // check above keeps size() - 1 from wrapping round.
    const size_t entry = std::min(static_cast<size_t>(std::max(owned, 0)), FirstSequence.size() - 1);
    return static_cast<int32_t>(FirstSequence[entry].neededAmount);
}

const PetTier* PetCollectionSettings::GetTierNeeded() const {
    return GetTierNeeded(StaticLocalPetManager::OwnedCount());
}

const PetTier* PetCollectionSettings::GetTierNeeded(int32_t owned) const {
    // Unlike the cost, the tier does not stay at the last entry.
    if (owned < 0 || static_cast<size_t>(owned) >= FirstSequence.size()) return nullptr;
    return FirstSequence[static_cast<size_t>(owned)].tier;
}

const PetDataVariations* DrawNextPet(const AllPetData& pets, const PetCollectionSettings& settings) {
    if (!StaticLocalPetManager::GetUnlockedPetLocalData(settings.firstPetID))
        if (const PetDataVariations* first = pets.GetPetData(settings.firstPetID); first && first->live)
            return first;
    if (const auto* tierPets = pets.GetPetsAtTier(settings.GetTierNeeded()))
        if (const PetDataVariations* pet = DrawAmong(*tierPets)) return pet;
    // Past the tier list, or nothing left in the tier: any pet that can still be won.
    return DrawAmong(pets.GetAllPetDataVariations());
}
