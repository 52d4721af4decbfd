#pragma once
// The companion: the player's runner pet running beside the character. It copies the character's
// sideways and vertical moves a delay later (see MimicFollowRing) while keeping level with it along
// the track, and mirrors its actions as pet states (AnimalMimicController).
//
// Bindings: LoadRunningPet <- the runner pet changed. The pet is placed when the scene starts; a
// pet won during the run becomes the runner pet but the companion changes only through
// LoadRunningPet.
//
// Bad input: a runner pet whose id the catalogue lacks shows no companion (logged once).
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "pets/companion/mimic_controller_settings.h"
#include "pets/companion/mimic_follow_ring.h"
#include "pets/companion/pet_animation_set.h"
#include "platform/json.h"
#include "platform/scene.h"

class ActionType;
class AllPetData;
class AnimalMimicController;
class CompanionContent;
class InfiniteRunnerCharacterController;
class PetLocalData;
struct PetDataVariations;

class RunnerPetManager : public engine::Component {
public:
    InfiniteRunnerCharacterController* runnerController = nullptr;
    const AllPetData* petData = nullptr;
    const CompanionContent* content = nullptr;
    MimicControllerSettings mimicSettings;
    /// The runner's actions the companion mirrors, and as what.
    std::map<const ActionType*, PetState> actionToCharacterState;
    /// The pet chosen to run (the collection's runner pet by default).
    std::function<const PetLocalData*()> runnerPet;
    engine::Ref<AnimalMimicController> currentPet;
    const PetDataVariations* currentPetInfo = nullptr;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void LoadRunningPet();
    void RemoveCurrentPet();
    void WaitForLoads();
    /// Starts the follow ring's warm-up again.
    void CheckToReset() { ring_.Reset(); }

    /// The follow point now: the offset in the character's frame, in the world.
    engine::Vec3 FollowPoint() const;
    /// {"petID","x","y","z","state"} of the placed companion, or null.
    engine::Json Report() const;
    /// The run scene's companion manager, or null when none is alive.
    static const RunnerPetManager* Live();

private:
    MimicFollowRing ring_;
    int32_t missingLogged_ = 0;
};
