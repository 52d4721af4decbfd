#pragma once
// The pet catalogue: every pet that can be won (its world, tier, model, icons, voice, the bones
// that react to petting, its scales on screens), and the foods of the pet screen. Authored content,
// read-only while the game runs; tiers are kind tokens compared by identity.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "levels/level_kinds.h"
#include "levels/model_asset.h"
#include "pets/pet_sound_effect.h"
#include "platform/math.h"

/// A pet's rarity tier.
struct PetTier {
    std::string name;
};

/// A pet's icon: a round badge with a mark on it (owned pets in colour, locked ones greyed).
struct PetIcon {
    engine::Color background{1, 1, 1};
    engine::Color mark{0, 0, 0};
    /// A short text on the badge (the pet's initial, or "?" when locked).
    std::string label;
};

struct PetDataVariations {
    int32_t petID = 0;
    /// Localization key of the name.
    std::string petName;
    /// The name as shown until the language tables carry the key.
    std::string displayName;
    const SO_WorldDataTypes* CameFrom = nullptr;
    const PetTier* Tier = nullptr;
    PetIcon IconAsset;
    PetIcon petIconLocked;
    /// The pet's model, built of primitives around its feet.
    ModelAsset petPrefabAsset;
    PetSoundEffect animalSoundEffect;
    /// The pet can be won in runs.
    bool live = true;
    std::vector<std::string> pettingBoneNames;
    /// Range (min, max) of the random turn of the head or body on the pet screens, in degrees.
    engine::Vec2 randomYAngle{0, 0};
    engine::Vec3 petUIScale{1, 1, 1};
    engine::Vec3 petCollectionScale{1, 1, 1};

    /// Nothing is loaded on demand yet: models are built from their parts when shown.
    void UnloadAll() {}
};

/// A food of the pet screen, eaten bite by bite: its model's first `bites` parts are the pieces
/// eaten in order, any further parts stay to the end (a stem, a core).
struct PetFood {
    std::string foodName;
    int32_t bites = 1;
    ModelAsset model;
};

class AllPetData {
public:
    AllPetData() = default;
    // The prepared lists point into the catalogue: a copy would point into the original.
    AllPetData(const AllPetData&) = delete;
    AllPetData& operator=(const AllPetData&) = delete;
    AllPetData(AllPetData&&) = default;
    AllPetData& operator=(AllPetData&&) = default;

    std::vector<PetDataVariations> _allPetDataVariations;
    std::vector<PetFood> _allAvailablePetFood;
    /// Pets by world and by tier, in catalogue order (prepared when the catalogue is read).
    std::map<const SO_WorldDataTypes*, std::vector<const PetDataVariations*>> cachedPetsPerWorld;
    std::map<const PetTier*, std::vector<const PetDataVariations*>> cachedPetsPerTier;
    std::vector<const PetDataVariations*> cachedAllPetVariations;

    const std::vector<PetDataVariations>& allPetDataVariations() const { return _allPetDataVariations; }
    const std::vector<PetFood>& allAvailablePetFood() const { return _allAvailablePetFood; }

    /// Fills the per-world, per-tier and all-pet lists from the catalogue.
    void PrepareLists();

    /// The first pet with that ID, or null.
    const PetDataVariations* GetPetData(int32_t petID) const;
    /// The tier's pets; null when the tier has none listed.
    const std::vector<const PetDataVariations*>* GetPetsAtTier(const PetTier* tierType) const;
    /// The world's pets; null for no world or a world with none listed.
    const std::vector<const PetDataVariations*>* GetPetsInWorld(const SO_WorldDataTypes* worldDataType) const;
    const std::vector<const PetDataVariations*>& GetAllPetDataVariations() const {
        return cachedAllPetVariations;
    }

    /// The model of the pet that runs with the character; null when none runs.
    const ModelAsset* LoadRunnerPet() const;
    void UnloadRunnerPet() const {}
    void UnloadAllPetsExceptRunner();
};
