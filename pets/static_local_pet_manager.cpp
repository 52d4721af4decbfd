/*
 * Holds the one in-memory copy of the owned pets and writes it back to the save data. Loaded reads
 * the stored text on first use and again when the save data reloads; functions that need the pets
 * go through it, while State gives the bare state without reading. Changes made through the
 * returned pointers reach the save only with SerializeAllPets. Those pointers aim into a vector,
 * so do not keep them across adding, removing or reloading pets.
 */
#include "pets/static_local_pet_manager.h"

#include <algorithm>

#include "foundation/process_reset.h"
#include "foundation/save_data_manager.h"

using Trevik::SaveLoad::SaveDataManager;

namespace {

struct PetState {
    AllPetLocalData data;
    bool loaded = false;
    int32_t selectedPetID = 0;
    bool selected = false;
};

PetState& State() {
    static PetState state;
    return state;
}

[[maybe_unused]] const bool kResetRegistered =
    Trevik::RegisterProcessReset(&StaticLocalPetManager::ResetForTests);

void ReadStored(PetState& s) {
    const std::string text = SaveDataManager::ReadString(StaticLocalPetManager::PetSaveDataKey);
    s.data = AllPetLocalData{};
    if (text.empty()) return;
    AllPetLocalData read;
    if (std::string problem = AllPetLocalData::Read(text, read); !problem.empty()) {
        // The bad text is handed over before the write below replaces it under the same key.
        SaveDataManager::KeepBadRecord(StaticLocalPetManager::PetSaveDataKey, text, problem);
        // The empty collection replaces the bad text at the next save.
        SaveDataManager::WriteString(StaticLocalPetManager::PetSaveDataKey, s.data.ToJson());
        return;
    }
    s.data = std::move(read);
}

PetState& Loaded() {
    PetState& s = State();
    if (!s.loaded) {
        s.loaded = true;
        ReadStored(s);
        SaveDataManager::RegisterReloadCallback([] { ReadStored(State()); });
    }
    return s;
}

}  // namespace

AllPetLocalData& StaticLocalPetManager::allLoadedPets() {
    return Loaded().data;
}

bool StaticLocalPetManager::loaded() {
    // Asks State, not Loaded, so that the question does not itself cause a load.
    return State().loaded;
}

int32_t StaticLocalPetManager::OwnedCount() {
    return static_cast<int32_t>(Loaded().data.allSavedPets.size());
}

void StaticLocalPetManager::DeserialiseAllPets() {
    ReadStored(Loaded());
}

void StaticLocalPetManager::SerializeAllPets() {
    // Loaded reads the stored pets first if that has not happened, so an early save does not
    // overwrite them with an empty list.
    SaveDataManager::WriteString(PetSaveDataKey, Loaded().data.ToJson());
    SaveDataManager::FakeSaveFuntion();
}

PetLocalData* StaticLocalPetManager::GetRunnerPet() {
    for (PetLocalData& pet : Loaded().data.allSavedPets)
        if (pet.IsRunner) return &pet;
    return nullptr;
}

void StaticLocalPetManager::SwitchRunnerPet(PetLocalData& petData) {
    // Cleared before the new flag is set, so naming the current runner again leaves it running.
    // petData must be an element of the owned list, as a flag on a copy is not saved.
    if (PetLocalData* current = GetRunnerPet()) current->IsRunner = false;
    petData.IsRunner = true;
    SerializeAllPets();
}

PetLocalData* StaticLocalPetManager::GetUnlockedPetLocalData(int32_t petID) {
    for (PetLocalData& pet : Loaded().data.allSavedPets)
        if (pet.PetBaseID == petID) return &pet;
    return nullptr;
}

void StaticLocalPetManager::AddPet(const std::vector<PetLocalData>& allData) {
    AllPetLocalData& collection = Loaded().data;
    for (const PetLocalData& record : allData) {
        // Looks at the growing list, so an ID repeated within allData is added only once.
        if (GetUnlockedPetLocalData(record.PetBaseID)) continue;
        collection.allSavedPets.push_back(record);
        collection.allSavedPets.back().newPet = true;
    }
    collection.newPetFound = true;
    SerializeAllPets();
}

void StaticLocalPetManager::RemovePet(const std::vector<const PetLocalData*>& allData) {
    auto& pets = Loaded().data.allSavedPets;
    std::erase_if(pets, [&allData](const PetLocalData& pet) {
        // Matches by address, not by ID: only pointers into the owned list remove anything, and a
        // pointer to a copy does not.
        return std::find(allData.begin(), allData.end(), &pet) != allData.end();
    });
    SerializeAllPets();
}

PetLocalData* StaticLocalPetManager::currentlySelectedPet() {
    // Looked up by ID on each call, so the selection survives changes to the list and gives null
    // for a pet not owned.
    return State().selected ? GetUnlockedPetLocalData(State().selectedPetID) : nullptr;
}

void StaticLocalPetManager::SelectPet(int32_t petID) {
    State().selected = true;
    State().selectedPetID = petID;
}

void StaticLocalPetManager::ResetForTests() {
    // Clears memory only; the stored text stays, and the next use reads it again.
    State() = PetState{};
}
