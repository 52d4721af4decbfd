#pragma once
// The pet stage behind the pet detail screen: the chosen pet standing on its world's backdrop,
// turned by a random angle and scaled for the screen as its catalogue entry says, glancing about
// now and then, with a place where food is put down.
//
// For the care of the pet (strokes and food), which lives apart and works on what this shows:
// - the detail screen's `pet-feed` raises feedPetEvent (foundation/shared_names.h); the care binds
//   its food to that event and puts the food under `foodDispensor`;
// - `onPetShown` is told of each pet placed (after its model, look-at and glances are set up, so
//   the care can add its touch zones to the model's nodes), `onPetDestroyed` before one goes;
// - `petCamera`, `currentPetSpawned`, `currentPetInfo()` and `shownPetID` give what the care reads.
//
// Mended fault: each shown pet gets a target list of its own (the stage's targets and three empty
// entries for looking straight ahead), instead of three more entries added to the stage's list with
// every pet.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/animation.h"
#include "platform/scene.h"
#include "platform/tasks.h"

class AllPetData;
class AnimalMimicController;
class CompanionContent;
class PetLocalData;
class PetScreensContent;
struct PetDataVariations;
struct SO_WorldDataTypes;

class PetDetailManager : public engine::Component {
public:
    /// The stage camera's object: shown while a pet is, hidden otherwise.
    engine::GameObject* petCamera = nullptr;
    const AllPetData* allPetData = nullptr;
    /// The pets' clips and rigs.
    const CompanionContent* companion = nullptr;
    /// The pet is placed under this node.
    engine::Transform* petParent = nullptr;
    /// Food is put down here (the care's).
    engine::Transform* foodDispensor = nullptr;
    /// The points the pet may glance at.
    std::vector<engine::Ref<engine::GameObject>> allRandomTargets;
    /// Each world's backdrop; one shows at a time.
    std::vector<std::pair<const SO_WorldDataTypes*, engine::GameObject*>> enviornmentTypes;
    /// The stage's own objects beyond the pet (backdrops, camera), hidden with it.
    engine::GameObject* stageRoot = nullptr;

    /// Told of the stage being shown (true) or hidden (false): the title hides its own scene.
    std::function<void(bool)> onStageShown;
    std::vector<std::function<void(PetDetailManager&)>> onPetShown;
    std::vector<std::function<void(PetDetailManager&)>> onPetDestroyed;

    /// The shown pet's controller, or null.
    AnimalMimicController* currentPetSpawned = nullptr;
    /// The shown pet's catalogue id (0 for none).
    int32_t shownPetID = 0;
    /// The glance loop stops while this is true.
    bool looking = false;

    /// Shows the collection's selected pet; shows nothing (logged) when there is none or the
    /// catalogue lacks it.
    void SpawnCurrentDetailPet();
    /// Takes the pet away and hides the stage.
    void DestroyPet();
    /// Shows only the backdrop of that world (none for a world without one).
    void SetEnviornmentType(const SO_WorldDataTypes* world);

    const PetDataVariations* currentPetInfo() const;
    /// The collection's record of the shown pet (null when none is shown).
    PetLocalData* currentPetLocalData() const;
    /// The shown pet's look-at animator (turns its "body/head").
    engine::LookAtAnimator* lookAt() const;
    /// The shown pet's glance targets: the stage's and three empty entries (straight ahead).
    const std::vector<engine::Ref<engine::GameObject>>& petTargets() const { return petTargets_; }

    void OnDestroy() override;

private:
    engine::Task GlanceLoop();
    void ShowStage(bool shown);
    engine::TaskHandle glances_;
    std::vector<engine::Ref<engine::GameObject>> petTargets_;
    engine::Ref<engine::GameObject> petObject_;
    bool stageShown_ = false;
};

/// Builds the stage's objects (camera, backdrop of each world, targets, food place) under a new
/// object of `scene` at `origin`, far from everything else, hidden until a pet is shown.
PetDetailManager* BuildPetDetailStage(engine::Scene& scene, const engine::Vec3& origin,
                                      const PetScreensContent& looks, const AllPetData& pets,
                                      const CompanionContent& companion);
