/*
 * Lets the player feed and stroke the shown pet by touch. PetShown ties the stage to a pet and
 * PetGone undoes it; in between, Update follows the first touch and HandleTouch casts a ray from
 * it. With food in hand the touch goes to HoldFood; otherwise it may pick up the food or stroke
 * the part it hits. Finished meals and strokes are recorded through PetCare, then shown as hearts
 * and reported through onHappinessIncreased.
 */
#include "pets/care/pet_care_stage.h"

#include <algorithm>
#include <functional>

#include "foundation/game_event.h"
#include "pets/care/pet_care.h"
#include "pets/care/pet_food_object.h"
#include "pets/care/pet_heart.h"
#include "pets/care/pet_interaction_zones.h"
#include "pets/companion/animal_mimic_controller.h"
#include "pets/pet_data.h"
#include "pets/static_local_pet_manager.h"
#include "platform/input.h"
#include "platform/tasks.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/viewport.h"

namespace {
// The stage that last showed a pet, or null. A stage clears it only when it is still its own, so
// one that closes late does not unset its successor.
PetCareStage* g_showing = nullptr;

// Writes through a pointer into the stage, so the task must not outlive it.
engine::Task Rest(bool* petNotAvailable) {
    co_await engine::WaitSeconds(PetCareStage::kStrokeRestSeconds);
    *petNotAvailable = false;
}

// Searches depth first, starting with the node itself; the first match wins.
engine::GameObject* FindNode(engine::Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t->gameObject();
    for (engine::Transform* child : t->children())
        if (engine::GameObject* found = FindNode(child, name)) return found;
    return nullptr;
}
}  // namespace

PetCareStage* PetCareStage::Showing() {
    return g_showing;
}

PetInteractionZones* PetCareStage::zone() const {
    engine::GameObject* pet = pet_.get();
    return pet ? pet->GetComponent<PetInteractionZones>() : nullptr;
}

PetFoodObject* PetCareStage::currentPetFood() const {
    engine::GameObject* food = food_.get();
    return food ? food->GetComponent<PetFoodObject>() : nullptr;
}

PetLocalData* PetCareStage::Record() const {
    return StaticLocalPetManager::GetUnlockedPetLocalData(petID_);
}

void PetCareStage::PetShown(AnimalMimicController* pet, const PetDataVariations& data, int32_t petID) {
    // Runs even for a null pet, so PetShown(nullptr) simply empties the stage.
    PetGone();
    if (!pet) return;
    petController_ = pet;
    pet_ = engine::Ref<engine::GameObject>(pet->gameObject());
    petID_ = petID;
    // Only the address is kept: the data must stay alive until PetGone.
    data_ = &data;
    auto* zones = pet->gameObject()->AddComponent<PetInteractionZones>();
    zones->AssignRig(data, kTouchLayer);
    g_showing = this;
}

void PetCareStage::PetGone() {
    if (engine::GameObject* food = food_.get()) engine::Destroy(food);
    food_.reset();
    pet_.reset();
    petController_ = nullptr;
    data_ = nullptr;
    pickedUpFood_ = petNotAvailable_ = touching_ = false;
    // A rest left waiting could clear petNotAvailable_ in the middle of the next pet's rest.
    tasks().StopAll();
    if (g_showing == this) g_showing = nullptr;
}

void PetCareStage::OnDestroy() {
    if (g_showing == this) g_showing = nullptr;
}

void PetCareStage::SpawnPetFood() {
    if (!pet_.get() || !foods) return;
    const PetFood* food = PetCare::ChooseFood(*foods);
    // Decided before the old food is destroyed, so an empty list leaves the present food in place.
    if (!food) return;
    if (engine::GameObject* old = food_.get()) engine::Destroy(old);
    // The old food may have been in the player's hand, so holding ends with it.
    if (PetInteractionZones* zones = zone()) zones->SetFoodMode(false);
    pickedUpFood_ = false;
    // Without a dispenser the food is built at the stage's own object.
    engine::GameObject* at = foodDispensor.get() ? foodDispensor.get() : gameObject();
    food_ = engine::Ref<engine::GameObject>(BuildPetFood(at, *food, kTouchLayer)->gameObject());
}

bool PetCareStage::Cast(const engine::Ray& ray, engine::RaycastHit& hit) const {
    // Without a camera the ray reaches 250 units. Trigger colliders count as hits too.
    const float reach = petCamera ? petCamera->farClip : 250.0f;
    return engine::Physics::Raycast(ray.origin, ray.direction, hit, reach, interactionMask,
                                    engine::QueryTriggerInteraction::Collide);
}

void PetCareStage::Update() {
    if (!pet_.get() || !petCamera) return;
    const auto& touches = engine::Input::touches();
    // Only the first touch is followed. A touch on a UI control counts as no finger, so it takes
    // the release path below.
    const bool down = !touches.empty() && touches.front().phase != engine::TouchPhase::Ended &&
                      !engine::UiSystem::touchOnControl();
    if (!down) {
        // The flag makes the release work run once, not on every frame without a touch.
        if (touching_) {
            // The finger left the screen: every part may be stroked again, a held food goes back.
            touching_ = false;
            if (PetInteractionZones* zones = zone()) zones->strokes.ResetTouches();
            if (pickedUpFood_) DropFood();
        }
        return;
    }
    touching_ = true;
    HandleTouch(touches.front().position);
}

void PetCareStage::HandleTouch(engine::Vec2 uiPoint) {
    // While the pet rests after a stroke, touches do nothing at all.
    if (petNotAvailable_) return;
    PetInteractionZones* zones = zone();
    if (!zones) return;
    const engine::Vec2 viewport = engine::Viewport::UiToViewportPoint(uiPoint) + touchCastBonus;
    const engine::Ray ray = engine::Viewport::ViewportPointToRay(*petCamera, viewport);
    engine::RaycastHit hit;

    if (pickedUpFood_) {
        HoldFood(ray, viewport);
        return;
    }
    PetFoodObject* food = currentPetFood();
    if (food && Cast(ray, hit) && hit.collider == food->pickUpCollider) {
        // With its collider off, the food no longer blocks the ray: the cast below and those in
        // HoldFood reach what lies behind it. DropFood turns it on again.
        food->pickUpCollider->setEnabled(false);
        pickedUpFood_ = true;
        // The fallback, and also the least depth. When the pet's position projects onto the view,
        // a share of its depth is taken if that is larger, so food is held farther out for a
        // distant pet.
        heldFoodDepth_ = kHeldFoodDepth;
        engine::Vec2 petOnScreen;
        float petDepth = 0;
        if (engine::GameObject* pet = pet_.get();
            pet && engine::Viewport::WorldToViewportPoint(*petCamera, pet->transform()->position(),
                                                          petOnScreen, petDepth))
            heldFoodDepth_ = std::max(kHeldFoodDepth, kHeldFoodShareOfPetDepth * petDepth);
        zones->SetFoodMode(true);
    }
    // The frame that picks up the food comes through here as well, now in food mode.
    if (!Cast(ray, hit)) {
        zones->strokes.ResetTouches();
        return;
    }
    if (zones->strokes.BoneTouched(hit.collider->gameObject()->name())) Stroked();
}

void PetCareStage::HoldFood(const engine::Ray& ray, engine::Vec2 viewport) {
    PetFoodObject* food = currentPetFood();
    // The food can vanish while held; holding then ends, so that strokes work again.
    if (!food) {
        pickedUpFood_ = false;
        if (PetInteractionZones* zones = zone()) zones->SetFoodMode(false);
        return;
    }
    food->transform()->setPosition(
        engine::Viewport::ViewportToWorldPoint(*petCamera, viewport, heldFoodDepth_));
    engine::RaycastHit hit;
    // The food follows the finger even over nothing; the pet eats only while the ray hits
    // something.
    if (!Cast(ray, hit)) return;
    if (petController_) petController_->ChangeState(PetState::Eat);
    // MealFinished destroys the food, so `food` must not be used after this call.
    if (food->FeedFood(engine::Time::time())) MealFinished();
}

void PetCareStage::DropFood() {
    pickedUpFood_ = false;
    if (PetInteractionZones* zones = zone()) zones->SetFoodMode(false);
    if (PetFoodObject* food = currentPetFood()) {
        // Returns the food to its parent's origin, ready to be picked up again.
        food->transform()->setLocalPosition(engine::Vec3(0.0f));
        food->pickUpCollider->setEnabled(true);
    }
    // Only eating is cut short; a celebration plays on.
    if (petController_ && petController_->currentState == PetState::Eat)
        petController_->ChangeState(PetState::Idle);
}

void PetCareStage::Stroked() {
    petNotAvailable_ = true;
    tasks().Start(Rest(&petNotAvailable_));
    if (petController_) petController_->ChangeState(PetState::Celebrate);
    if (data_ && !data_->animalSoundEffect.empty()) data_->animalSoundEffect.Play();
    // Without an unlocked record the pet still celebrates and makes its sound, but no happiness is
    // given, nothing is stored and no heart appears.
    if (PetLocalData* record = Record()) {
        PetCare::Stroked(*record, petPattedEvent);
        HappinessGained(PetCare::kStrokeHappiness, 1);
    }
}

void PetCareStage::MealFinished() {
    if (engine::GameObject* food = food_.get()) engine::Destroy(food);
    food_.reset();
    // Cleared here so that the next touch is not treated as holding food that is gone.
    pickedUpFood_ = false;
    if (PetInteractionZones* zones = zone()) zones->SetFoodMode(false);
    if (petController_) petController_->ChangeState(PetState::Celebrate);
    if (PetLocalData* record = Record()) {
        PetCare::MealFinished(*record, petFedEvent);
        HappinessGained(PetCare::kMealHappiness, kHeartsForAMeal);
    }
}

void PetCareStage::HappinessGained(int32_t amount, int hearts) {
    if (engine::GameObject* target = heartsTarget.get()) {
        engine::Vec2 from;
        // Hearts start at the head, else at the body, else at a fixed point on the screen.
        if (!ScreenPointOf("head", from) && !ScreenPointOf("body", from)) from = {540, 960};
        // Spreads the hearts around the start, every second one offset by 50. Three hearts get x
        // offsets of -70, 0 and 70 with y offsets of 0, 50 and 0; a single heart gets no offset.
        for (int i = 0; i < hearts; ++i)
            SpawnPetHeart(*gameObject()->scene(),
                          from + engine::Vec2((i - hearts / 2) * 70.0f, (i % 2) * 50.0f), target,
                          heartsSortOrder);
    }
    // Called even when there is no target for the hearts.
    if (onHappinessIncreased) onHappinessIncreased(amount);
}

bool PetCareStage::ScreenPointOf(const std::string& target, engine::Vec2& ui) const {
    if (!petCamera) return false;
    engine::GameObject* node = nullptr;
    if (target == "food") {
        node = food_.get();
    } else if (engine::GameObject* pet = pet_.get()) {
        node = FindNode(pet->transform(), target);
    }
    // A hidden node has no point to show.
    if (!node || !node->activeInHierarchy()) return false;
    engine::Vec3 at = node->transform()->position();
    // The food is picked up by its middle, not its foot.
    if (PetFoodObject* food = node->GetComponent<PetFoodObject>(); food && food->pickUpCollider)
        at = node->transform()->TransformPoint(food->pickUpCollider->center());
    engine::Vec2 viewport;
    float depth = 0;
    if (!engine::Viewport::WorldToViewportPoint(*petCamera, at, viewport, depth)) return false;
    // Takes off the touchCastBonus that HandleTouch adds, so a touch at the returned point casts
    // its ray through the target.
    ui = engine::Viewport::ViewportToUiPoint(viewport - touchCastBonus);
    return true;
}
