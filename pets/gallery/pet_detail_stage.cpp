/*
 * Shows the selected pet on its own stage and takes it away again. BuildPetDetailStage creates the
 * hidden objects once; SpawnCurrentDetailPet clears the previous pet, builds the new one, starts
 * its glances and then tells the listeners. DestroyPet undoes this in reverse, telling listeners
 * while the pet still exists. shownPetID ties the parts together: the catalogue and collection
 * lookups go through it, and 0 means no pet.
 */
#include "pets/gallery/pet_detail_stage.h"

#include <cmath>
#include <string>

#include "foundation/model_part_renderers.h"
#include "levels/level_kinds.h"
#include "pets/companion/animal_mimic_controller.h"
#include "pets/companion/companion_content.h"
#include "pets/companion/pet_model.h"
#include "pets/gallery/pet_screens_content.h"
#include "pets/pet_data.h"
#include "pets/static_local_pet_manager.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render.h"

namespace {
// Empty entries added to each pet's targets: now and then the pet looks straight ahead.
constexpr int kStraightAhead = 3;

}  // namespace

const PetDataVariations* PetDetailManager::currentPetInfo() const {
    return allPetData && shownPetID != 0 ? allPetData->GetPetData(shownPetID) : nullptr;
}

PetLocalData* PetDetailManager::currentPetLocalData() const {
    return shownPetID != 0 ? StaticLocalPetManager::GetUnlockedPetLocalData(shownPetID) : nullptr;
}

engine::LookAtAnimator* PetDetailManager::lookAt() const {
    engine::GameObject* pet = petObject_.get();
    return pet ? pet->GetComponent<engine::LookAtAnimator>() : nullptr;
}

void PetDetailManager::ShowStage(bool shown) {
    if (stageRoot) stageRoot->SetActive(shown);
    if (petCamera) petCamera->SetActive(shown);
    // Listeners hear changes only, so hiding a hidden stage stays silent. Replacing a shown pet
    // does report false and then true, as DestroyPet hides the stage first.
    if (shown != stageShown_ && onStageShown) onStageShown(shown);
    stageShown_ = shown;
}

void PetDetailManager::SetEnviornmentType(const SO_WorldDataTypes* world) {
    for (auto& [type, backdrop] : enviornmentTypes)
        if (backdrop) backdrop->SetActive(type == world);
}

void PetDetailManager::SpawnCurrentDetailPet() {
    // Comes before the checks, so a selection that cannot be shown leaves an empty, hidden stage
    // and not the previous pet.
    DestroyPet();
    const PetLocalData* selected = StaticLocalPetManager::currentlySelectedPet();
    const PetDataVariations* pet =
        selected && allPetData ? allPetData->GetPetData(selected->PetBaseID) : nullptr;
    if (!selected || !pet || !companion || !petParent) {
        engine::Log::Warning(selected ? "Pet " + std::to_string(selected->PetBaseID) +
                                            " is not in the pet catalogue: nothing to show"
                                      : std::string("No pet is selected: nothing to show"));
        return;
    }
    ShowStage(true);
    SetEnviornmentType(pet->CameFrom);

    AnimalMimicController* controller = BuildPetModel(petParent->gameObject(), *pet, *companion, "stage");
    currentPetSpawned = controller;
    petObject_ = engine::Ref<engine::GameObject>(controller->gameObject());
    shownPetID = pet->petID;
    pet->animalSoundEffect.Play();

    // The head follows the glances; a slow, smooth turn reads as curiosity, not a twitch.
    auto* look = controller->gameObject()->AddComponent<engine::LookAtAnimator>();
    // The path starts at the pet's root and has to match the node names BuildPetModel gives.
    look->nodePath = "body/head";
    look->rotationSpeed = 0.04f;
    look->smoothing = true;
    look->maxAngle = 40.0f;
    // Works on a copy, so the stage's own list does not grow with every pet. With 5 stage targets
    // the list has 8 entries, and a glance goes straight ahead 3 times in 8.
    petTargets_ = allRandomTargets;
    for (int i = 0; i < kStraightAhead; ++i) petTargets_.emplace_back();

    const float yaw = engine::Random::Range(pet->randomYAngle.x, pet->randomYAngle.y);
    // The turn and scale go on the parent node, so each new pet overwrites what the last one left
    // there.
    petParent->setLocalRotation(engine::QuatFromEuler({0, yaw, 0}));
    petParent->setLocalScale(pet->petUIScale);

    looking = false;
    glances_ = tasks().Start(GlanceLoop());
    // Loops over a copy of the list, so a listener may add or remove listeners while being told.
    for (auto& told : std::vector(onPetShown)) told(*this);
}

void PetDetailManager::DestroyPet() {
    if (petObject_) {
        for (auto& told : std::vector(onPetDestroyed)) told(*this);
        engine::Destroy(petObject_.get());
    }
    if (glances_) tasks().Stop(glances_);
    glances_ = {};
    // currentPetInfo looks the pet up by shownPetID, so unloading has to come before the id is set
    // to 0.
    if (const PetDataVariations* pet = currentPetInfo()) const_cast<PetDataVariations*>(pet)->UnloadAll();
    petObject_ = {};
    currentPetSpawned = nullptr;
    shownPetID = 0;
    petTargets_.clear();
    ShowStage(false);
}

void PetDetailManager::OnDestroy() {
    petObject_ = {};
    currentPetSpawned = nullptr;
}

engine::Task PetDetailManager::GlanceLoop() {
    // The model's controller starts in idle on its first frame; the welcome comes after it.
    co_await engine::NextFrame();
    if (currentPetSpawned) currentPetSpawned->ChangeState(PetState::Celebrate);
    co_await engine::WaitSeconds(1.0f);
    // Checked once per glance, so setting `looking` takes effect only after the current wait. The
    // loop then ends for good; the next SpawnCurrentDetailPet starts a new one.
    while (!looking) {
        engine::LookAtAnimator* look = lookAt();
        if (!look || petTargets_.empty()) co_return;
        const int pick = engine::Random::Range(0, static_cast<int>(petTargets_.size()));
        look->LookAt(petTargets_[static_cast<size_t>(pick)]);
        // Whole seconds: 3, 4 or 5, the upper bound being left out as in the pick above.
        co_await engine::WaitSeconds(static_cast<float>(engine::Random::Range(3, 6)));
        co_await engine::NextFrame();
    }
}

PetDetailManager* BuildPetDetailStage(engine::Scene& scene, const engine::Vec3& origin,
                                      const PetScreensContent& looks, const AllPetData& pets,
                                      const CompanionContent& companion) {
    // The manager sits on an object apart from the stage's root, so hiding the root leaves the
    // manager's own object active to show it again.
    auto* holder = scene.CreateObject("PetDetailStage");
    auto* stage = holder->AddComponent<PetDetailManager>();
    // Only pointers are kept, so the catalogue and the companion content have to outlive the
    // stage.
    stage->allPetData = &pets;
    stage->companion = &companion;

    auto* root = scene.CreateObject("PetStageObjects");
    root->transform()->setPosition(origin);
    // Turned round so that its camera looks along the track's way, as the run's does: the stage is
    // lit from the same side as the run.
    root->transform()->setRotation(engine::QuatFromEuler({0, 180, 0}));
    stage->stageRoot = root;

    auto* parent = root->CreateChild("PetParent");
    stage->petParent = parent->transform();
    auto* food = root->CreateChild("FoodDispensor");
    food->transform()->setLocalPosition({0.75f, 0.05f, 0.9f});
    stage->foodDispensor = food->transform();

    auto* camera = root->CreateChild("PetCamera");
    camera->transform()->setLocalPosition(looks.cameraOffset);
    // Turned to look from its place at the aim point (a positive pitch looks down).
    const engine::Vec3 to = looks.cameraAim - looks.cameraOffset;
    // Both looks points are in the root's frame, so the angles are local and the root's half turn
    // comes on top. For `to` = (0, -1, 1) the pitch is 45, looking down, and the yaw 0; for (1, 0,
    // 0) the pitch is 0 and the yaw 90.
    const float pitch = glm::degrees(std::atan2(-to.y, std::sqrt(to.x * to.x + to.z * to.z)));
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    camera->transform()->setLocalRotation(engine::QuatFromEuler({pitch, yaw, 0}));
    camera->AddComponent<engine::Camera>()->fieldOfView = looks.cameraFieldOfView;
    stage->petCamera = camera;

    for (size_t i = 0; i < looks.lookTargets.size(); ++i) {
        auto* target = root->CreateChild("LookTarget" + std::to_string(i));
        target->transform()->setLocalPosition(looks.lookTargets[i]);
        stage->allRandomTargets.emplace_back(target);
    }
    for (const PetScreenWorld& world : looks.worlds) {
        auto* backdrop = root->CreateChild("Backdrop_" + (world.world ? world.world->name : std::string()));
        AddPrimitiveParts(backdrop, world.backdrop.parts);
        // Backdrops start hidden; SetEnviornmentType turns on the one for the shown pet's world.
        backdrop->SetActive(false);
        stage->enviornmentTypes.emplace_back(world.world, backdrop);
    }
    // Matches stageShown_, which starts false, so the first pet shown counts as a change and is
    // reported.
    root->SetActive(false);
    return stage;
}
