/*
 * Builds the runner's pet beside the character and places it every frame. Start and LoadRunningPet
 * take the same steps: remove the old pet, build the new one, restart the follow ring. LateUpdate
 * then feeds the ring the current follow point and puts the pet where the ring answers. The
 * catalogue and content have to be set before Start, or no pet is built.
 */
#include "pets/companion/runner_pet_manager.h"

#include "pets/companion/animal_mimic_controller.h"
#include "pets/companion/companion_content.h"
#include "pets/companion/pet_model.h"
#include "pets/pet_data.h"
#include "pets/static_local_pet_manager.h"
#include "platform/log.h"
#include "platform/time.h"
#include "runner/infinite_runner_character_controller.h"

namespace {
const RunnerPetManager*& LiveManager() {
    static const RunnerPetManager* live = nullptr;
    return live;
}
}  // namespace

const RunnerPetManager* RunnerPetManager::Live() {
    return LiveManager();
}

void RunnerPetManager::Start() {
    LiveManager() = this;
    RemoveCurrentPet();
    WaitForLoads();
    CheckToReset();
}

void RunnerPetManager::OnDestroy() {
    // A newer manager may have registered itself already; its entry must not be cleared by an
    // older one going away.
    if (LiveManager() == this) LiveManager() = nullptr;
}

void RunnerPetManager::LoadRunningPet() {
    RemoveCurrentPet();
    WaitForLoads();
    CheckToReset();
}

// The catalogue entry is needed for UnloadAll, so it is forgotten last.
void RunnerPetManager::RemoveCurrentPet() {
    if (AnimalMimicController* pet = currentPet.get()) engine::Destroy(pet->gameObject());
    currentPet = {};
    if (currentPetInfo) const_cast<PetDataVariations*>(currentPetInfo)->UnloadAll();
    currentPetInfo = nullptr;
}

void RunnerPetManager::WaitForLoads() {
    const PetLocalData* runner = runnerPet ? runnerPet() : StaticLocalPetManager::GetRunnerPet();
    if (!runner || !petData || !content) return;
    const PetDataVariations* pet = petData->GetPetData(runner->PetBaseID);
    if (!pet) {
        // Remembers the last missing id, so reloading the same one does not repeat the warning
        // while a different one is still reported.
        if (missingLogged_ != runner->PetBaseID)
            engine::Log::Warning("Runner pet " + std::to_string(runner->PetBaseID) +
                                 " is not in the pet catalogue: no companion");
        missingLogged_ = runner->PetBaseID;
        return;
    }
    currentPetInfo = pet;
    AnimalMimicController* controller = BuildPetModel(gameObject(), *pet, *content, "companion");
    controller->actionToCharacterState = actionToCharacterState;
    controller->Setup(runnerController, mimicSettings);
    controller->transform()->setLocalScale(pet->petUIScale);
    currentPet = engine::Ref<AnimalMimicController>(controller);
    // Puts the pet on the follow point at once instead of leaving it at the parent's origin until
    // LateUpdate.
    if (runnerController) controller->transform()->setPosition(FollowPoint());
}

engine::Vec3 RunnerPetManager::FollowPoint() const {
    if (!runnerController) return transform()->position();
    return runnerController->transform()->TransformPoint(mimicSettings.positionOffSet);
}

void RunnerPetManager::LateUpdate() {
    if (!runnerController) return;
    AnimalMimicController* pet = currentPet.get();
    // Read before Step, which may finish or restart the warm-up: the rotation below has to match
    // the phase that produced this frame's place.
    const bool following = ring_.full();
    const engine::Vec3 placed = ring_.Step(FollowPoint(), engine::Time::deltaTime(), mimicSettings.delay);
    if (!pet) return;
    pet->transform()->setPosition(placed);
    // Warming up it turns like this node; following, like the character.
    pet->transform()->setRotation(following ? runnerController->transform()->rotation()
                                            : transform()->rotation());
}

engine::Json RunnerPetManager::Report() const {
    const AnimalMimicController* pet = currentPet.get();
    if (!pet || !currentPetInfo) return nullptr;
    const engine::Vec3 p = pet->transform()->position();
    return {{"petID", currentPetInfo->petID},
            {"x", p.x},
            {"y", p.y},
            {"z", p.z},
            {"state", PetStateName(pet->currentState)}};
}
