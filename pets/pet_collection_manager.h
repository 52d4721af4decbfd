#pragma once
// The run's pet meter. Every pet-trail token collected fills it (tokens and cost live in the
// balances record, written at each new cost and when the scene says so: the meter carries over
// between runs, and a run's tokens do not make the store write every few seconds); when it
// reaches the next pet's cost
// and the runner is not flying, pet carrier templates are placed on the visible segments ahead:
// each clears its stretch, and the last of each level shows the carrier floating across the
// track. Catching it wins the next pet (or gems once every pet is owned), queues the reveal, loads
// the collection scene and sets the next cost.
//
// Bindings: GameStarted <- run start; OnPetTrailTokenCollect <- a token picked up;
// PlayerIsFlying / PlayerFlyingLanded <- the flying power-up's start and landing.
//
// Mended faults:
//  - While double tokens runs a token counts 2 on the meter, as it does in the run's record.
//  - The pet draw gives only live pets not yet owned; with none left the meter pays gems.
//  - The meter-full sound stops when the last carrier template goes, caught or not.
#include <functional>
#include <map>
#include <vector>

#include "economy/collection_share_information.h"
#include "economy/consumable_game_data.h"
#include "pets/pet_collection_settings.h"
#include "pets/pet_local_data.h"
#include "pets/pet_run_templates.h"
#include "platform/scene.h"

class BoolVariable;
class FloatVariable;
class GameEvent;
class LevelSegmentHandler;
class PetCollectionCarrierManager;

class PetCollectionManager : public engine::Component {
public:
    static constexpr float kFirstCheckSeconds = 2.0f;
    static constexpr float kRevealDelaySeconds = 1.0f;

    const PetCollectionSettings* settings = nullptr;
    /// The worn outfit's bonus, in percent: one extra token per 100 / bonus tokens.
    FloatVariable* extraTokenBonus = nullptr;
    /// On while double tokens runs.
    BoolVariable* doubleTokenActive = nullptr;
    const AllPetData* allPets = nullptr;
    GameEvent* petTokenMeterUpdated = nullptr;
    GameEvent* petCarrierCollected = nullptr;
    GameEvent* flashScreen = nullptr;
    GameEvent* petCarrierSpawned = nullptr;
    CollectionShareInformation* sharedInfo = nullptr;
    ConsumableGameData* consumableGameData = nullptr;
    /// The carrier's look and sounds.
    const PetCarrierTemplate* carrierLook = nullptr;
    /// The visible segments of the current world (first four) and of a waiting portal world
    /// (first five), where carriers go.
    std::function<std::vector<LevelSegmentHandler*>()> currentThemedLevel;
    std::function<std::vector<LevelSegmentHandler*>()> nextThemedLevel;
    /// Builds a carrier template under a segment's node.
    std::function<PetCollectionCarrierManager*(engine::Transform* segment)> petWorldObjectPrefab;
    /// The runner's character, for its voice.
    std::function<CharacterAnimationTypes()> runnerCharacter;
    /// Told when a pet is won.
    std::function<void()> petWon;

    // Run state.
    int32_t extraTokenCounter = 0;
    PetLocalData newPetData;
    bool petCarierSpawned = false;
    bool carrierHit = false;
    bool playerIsFlying = false;

    void GameStarted();
    void OnPetTrailTokenCollect();
    void PlayerIsFlying() { playerIsFlying = true; }
    void PlayerFlyingLanded() { playerIsFlying = false; }
    /// Spawns the carrier unless the runner is flying.
    void MilestoneReached();
    void UpdateTokens();
    /// Debug: fills the meter to the cost.
    void FillTokens();

    void CheckPetCollectionConditions();
    void SetNewMileStone();
    void SpawnPetCarrier();
    void SwitchWithNewPet();
    const PetDataVariations* GetRandomPetData() const;
    /// Writes the balances record (tokens and cost).
    void RecordCurrentState();

    /// Carrier templates out now.
    int CarriersOut() const { return static_cast<int>(placed_.size()); }

    void OnDestroy() override;

private:
    int32_t& Tokens();
    int32_t& Cost();
    void HitCarrier();
    void TemplateGone(PetCollectionCarrierManager* carrier);
    void StopMeterFullSound();
    void PlayCharacterSound(const std::map<CharacterAnimationTypes, PetSoundEffect>& sounds) const;
    engine::Task FirstCheck();
    engine::Task CarrierCollected();

    std::vector<PetCollectionCarrierManager*> placed_;
    std::function<void()> stopMeterFull_;
};
