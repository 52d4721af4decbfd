#pragma once
// The authored pets: content/pets/pets.json (tiers, the catalogue with its per-world and per-tier
// lists, the foods), content/pets/collection.json (the collection settings) and
// content/pets/run_templates.json (the carrier and the token). Read through the content reader;
// problems name file and field, and what is usable is kept.
#include <deque>
#include <functional>
#include <string>

#include "foundation/content_reader.h"
#include "pets/pet_collection_settings.h"
#include "pets/pet_data.h"
#include "pets/pet_run_templates.h"

class PetContent {
public:
    static constexpr const char* kPetsPath = "pets/pets.json";
    static constexpr const char* kCollectionPath = "pets/collection.json";
    static constexpr const char* kTemplatesPath = "pets/run_templates.json";

    /// Finds a world of the level content by name.
    using WorldFinder = std::function<const SO_WorldDataTypes*(const std::string&)>;

    PetContent() = default;
    PetContent(const PetContent&) = delete;
    PetContent& operator=(const PetContent&) = delete;

    std::deque<PetTier> tiers;
    AllPetData pets;
    PetCollectionSettings settings;
    PetCarrierTemplate carrier;
    PetTokenTemplate token;

    const PetTier* FindTier(const std::string& name) const;

    /// Reads the three files from the content folder; false when any problem was noted.
    bool Load(ContentProblems& problems, const WorldFinder& worlds);
    /// The same from documents in memory (tests).
    bool Read(const engine::Json& petsDoc, const engine::Json& collectionDoc,
              const engine::Json& templatesDoc, ContentProblems& problems, const WorldFinder& worlds);

private:
    void ReadPets(ContentFile& file, const WorldFinder& worlds);
    void ReadPreparedLists(ContentObject& root, const WorldFinder& worlds);
    void ReadCollection(ContentFile& file);
    void ReadTemplates(ContentFile& file);
};

/// A model of coloured primitives as the pet files write it ({"parts": [{shape, size, offset,
/// color}]}); `path` names it ("<file>#<name>").
ModelAsset ReadPetModel(ContentObject model, const std::string& path);

/// The game's pets, loaded on first use against the level content's worlds (problems logged).
const PetContent& StaticPetContent();
