#pragma once
// The player's pet collection. Process-wide; loads on first use, reads again whenever the save
// store reloads, and writes the whole document under "_PetSaveData" after every change (the
// autosave stores it; callers that need it stored at once save themselves).
//
// Mended fault: a stored document that does not read (not JSON, wrong types) is logged with the key
// and the problem and kept beside the store; the game goes on from an empty collection.
//
// Records are handed out by pointer into the collection: hold them only until the next change.
#include <cstdint>
#include <vector>

#include "pets/pet_local_data.h"

class StaticLocalPetManager {
public:
    StaticLocalPetManager() = delete;

    static constexpr const char* PetSaveDataKey = "_PetSaveData";

    /// The live collection (loaded on first touch).
    static AllPetLocalData& allLoadedPets();
    static bool loaded();
    static int32_t OwnedCount();

    /// Reads the stored document again (an empty collection when there is none).
    static void DeserialiseAllPets();
    /// Writes the whole document; the autosave stores it.
    static void SerializeAllPets();

    /// The first owned pet that runs with the character, or null.
    static PetLocalData* GetRunnerPet();
    /// Takes the runner flag from the current runner pet and gives it to `petData`, then writes.
    static void SwitchRunnerPet(PetLocalData& petData);
    /// The owned record of that pet, or null.
    static PetLocalData* GetUnlockedPetLocalData(int32_t petID);
    /// Appends each record whose pet is not owned yet, flagged new; then flags that a pet was
    /// found (also when nothing was added) and writes.
    static void AddPet(const std::vector<PetLocalData>& allData);
    /// Removes these records (the records themselves, not their pets) and writes.
    static void RemovePet(const std::vector<const PetLocalData*>& allData);

    /// The pet opened on the pet detail screen, or null.
    static PetLocalData* currentlySelectedPet();
    static void SelectPet(int32_t petID);

    /// Tests: forget the collection; the next touch loads it again.
    static void ResetForTests();
};
