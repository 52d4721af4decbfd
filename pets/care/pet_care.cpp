/*
 * Applies what feeding, stroking and choosing a runner do to a pet. Each action changes the record
 * first, then stores the collection, and raises its event last, so listeners run after the save.
 * The events are optional: a null one is skipped.
 */
#include "pets/care/pet_care.h"

#include "foundation/game_event.h"
#include "foundation/save_data_manager.h"
#include "pets/pet_data.h"
#include "pets/static_local_pet_manager.h"
#include "platform/random.h"

namespace {
void Store() {
    StaticLocalPetManager::SerializeAllPets();
    Trevik::SaveLoad::SaveDataManager::Save();
}
}  // namespace

const PetFood* PetCare::ChooseFood(const std::vector<PetFood>& foods) {
    if (foods.empty()) return nullptr;
    if (foods.size() == 1) return &foods.front();
    return &foods[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(foods.size()) - 1))];
}

void PetCare::MealFinished(PetLocalData& pet, GameEvent* petFedEvent) {
    pet.AddHappiness(kMealHappiness);
    Store();
    if (petFedEvent) petFedEvent->Raise();
}

void PetCare::Stroked(PetLocalData& pet, GameEvent* petPattedEvent) {
    pet.AddHappiness(kStrokeHappiness);
    Store();
    if (petPattedEvent) petPattedEvent->Raise();
}

bool PetCare::RunWithPet(PetLocalData& pet, GameEvent* runnerPetChanged) {
    // Tested before anything changes, so a refusal leaves the runner pet and the happiness alone.
    if (pet.GetHappyMeter() < 1.0f) return false;
    StaticLocalPetManager::SwitchRunnerPet(pet);
    pet.ResetHappiness();
    // One save covers both the switch and the reset.
    Store();
    if (runnerPetChanged) runnerPetChanged->Raise();
    return true;
}
