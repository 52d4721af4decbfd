#pragma once
// The looking-after part of the pet screen's stage: once the stage shows a pet it builds the pet's
// touch zones, offers food, and every frame turns the finger into rays from the stage camera.
// A finger on a petting part strokes the pet (+5 happiness, then two seconds' rest); a finger
// on the food picks it up, the food follows it, and held to the pet's mouth it is eaten bite by
// bite, the meal giving +50. Every gain is stored at once and sends hearts to the happiness bar.
//
// Mended faults: with a single food it is offered (the draw over all but the last was empty);
// with none the feed button does nothing. A food let go of before it is eaten goes back to where
// it was offered, instead of hanging where the finger left it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/viewport.h"

class AnimalMimicController;
class GameEvent;
class PetFoodObject;
class PetInteractionZones;
class PetLocalData;
struct PetDataVariations;
struct PetFood;

class PetCareStage : public engine::Component {
public:
    /// The physics layer of the touch zones and the food; nothing else of the game uses it.
    static constexpr int kTouchLayer = 20;
    static constexpr float kStrokeRestSeconds = 2.0f;
    /// The held food floats this far in front of the camera at the nearest, and otherwise at this
    /// share of the pet's distance: close enough to stay in front of it, far enough not to hide it.
    static constexpr float kHeldFoodDepth = 1.0f;
    static constexpr float kHeldFoodShareOfPetDepth = 0.75f;
    static constexpr int kHeartsForAMeal = 5;

    engine::Camera* petCamera = nullptr;
    /// Where food is offered.
    engine::Ref<engine::GameObject> foodDispensor;
    engine::LayerMask interactionMask = engine::Physics::LayerBit(kTouchLayer);
    GameEvent* petFedEvent = nullptr;
    GameEvent* petPattedEvent = nullptr;
    /// Added to the touch point in viewport units before casting.
    engine::Vec2 touchCastBonus{0.0f};
    const std::vector<PetFood>* foods = nullptr;
    /// Hearts fly to this interface element (the happiness bar); none when it is unset.
    engine::Ref<engine::GameObject> heartsTarget;
    int heartsSortOrder = 60;
    /// Told after each happiness gain, once stored (the view refreshes its bar).
    std::function<void(int32_t amount)> onHappinessIncreased;

    /// The stage placed `pet` (the model's controller) for `data`, whose record is the selected pet:
    /// its touch zones are built.
    void PetShown(AnimalMimicController* pet, const PetDataVariations& data, int32_t petID);
    /// The stage removes its pet: the food goes and touch handling stops.
    void PetGone();
    /// Offers a food (replacing any current one); does nothing without foods or a pet shown.
    void SpawnPetFood();

    AnimalMimicController* currentPetSpawned() const { return pet_.get() ? petController_ : nullptr; }
    PetInteractionZones* zone() const;
    PetFoodObject* currentPetFood() const;
    bool pickedUpFood() const { return pickedUpFood_; }
    bool petNotAvailable() const { return petNotAvailable_; }

    /// The interface point of a node of the shown pet ("head", "body", ...) or, for "food", of the
    /// current food; false when there is no such thing on screen.
    bool ScreenPointOf(const std::string& target, engine::Vec2& ui) const;
    /// The stage showing a pet now, or null (scripted input finds pet nodes through it).
    static PetCareStage* Showing();

    void Update() override;
    void OnDestroy() override;

private:
    void HandleTouch(engine::Vec2 uiPoint);
    void HoldFood(const engine::Ray& ray, engine::Vec2 viewport);
    void DropFood();
    void Stroked();
    void MealFinished();
    void HappinessGained(int32_t amount, int hearts);
    bool Cast(const engine::Ray& ray, engine::RaycastHit& hit) const;
    PetLocalData* Record() const;

    engine::Ref<engine::GameObject> pet_;
    AnimalMimicController* petController_ = nullptr;
    int32_t petID_ = 0;
    const PetDataVariations* data_ = nullptr;
    engine::Ref<engine::GameObject> food_;
    bool pickedUpFood_ = false;
    float heldFoodDepth_ = kHeldFoodDepth;
    bool petNotAvailable_ = false;
    bool touching_ = false;
};
