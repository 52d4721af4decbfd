#pragma once
// How the collection grows: the pet the first filled meter always gives, the token cost and tier
// of each next pet by the number owned, and the gem prize once every pet is owned.
#include <cstdint>
#include <vector>

#include "pets/pet_data.h"
#include "platform/math.h"

struct PetCollectionData {
    const PetTier* tier = nullptr;
    /// Tokens the pet costs.
    float neededAmount = 0;
};

class PetCollectionSettings {
public:
    int32_t firstPetID = 1;
    /// Gems (min, max) paid by a filled meter once every pet is owned.
    engine::Vec2 randomGemIfMaxPets{25, 50};
    /// Entry k: the cost and tier of the pet won when k pets are owned.
    std::vector<PetCollectionData> FirstSequence;

    /// The token cost of the next pet for the pets owned now (see below).
    int32_t GetMilestone() const;
    /// The cost of entry `owned` (the last entry past the end), truncated; 0 for an empty list.
    int32_t GetMilestone(int32_t owned) const;
    /// The tier of the next pet for the pets owned now; null past the end of the list.
    const PetTier* GetTierNeeded() const;
    const PetTier* GetTierNeeded(int32_t owned) const;
};

/// The next pet a filled meter gives: the first pet while it is not owned; otherwise a live pet
/// of the needed tier that is not owned; otherwise any live pet not owned. Null when every live
/// pet is owned (the meter then pays gems). Draws with the game's random generator.
const PetDataVariations* DrawNextPet(const AllPetData& pets, const PetCollectionSettings& settings);
