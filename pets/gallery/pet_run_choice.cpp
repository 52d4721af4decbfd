/*
 * Refuses before touching anything if happiness is below full, and resets it ahead of the switch
 * so that the stored collection already holds the reset value.
 */
#include "pets/gallery/pet_run_choice.h"

#include "foundation/game_event.h"
#include "foundation/save_data_manager.h"
#include "pets/static_local_pet_manager.h"

bool ChoosePetToRun(PetLocalData& pet, GameEvent* runnerPetChanged) {
    if (pet.GetHappyMeter() < 1.0f) return false;
    pet.ResetHappiness();
    StaticLocalPetManager::SwitchRunnerPet(pet);  // writes the collection
    Trevik::SaveLoad::SaveDataManager::Save();
    if (runnerPetChanged) runnerPetChanged->Raise();
    return true;
}
