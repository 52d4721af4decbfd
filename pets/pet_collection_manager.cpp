/*
 * Turns collected tokens into carriers and caught carriers into prizes. Each token ends in
 * CheckPetCollectionConditions, which passes a full meter on to MilestoneReached and
 * SpawnPetCarrier. A touch comes back through HitCarrier, which removes the templates and lets
 * SwitchWithNewPet hand out a pet or gems. SetNewMileStone then takes off the old cost and checks
 * again, so leftover tokens can start the next round at once. placed_ holds the templates still
 * out, and each of them reports its own end to TemplateGone.
 */
#include "pets/pet_collection_manager.h"

#include <algorithm>
#include <limits>

#include "economy/static_consumable_game_data.h"
#include "foundation/game_event.h"
#include "foundation/logger.h"
#include "foundation/shared_variables.h"
#include "levels/streaming/level_segment_handler.h"
#include "pets/pet_collection_carrier_manager.h"
#include "pets/static_local_pet_manager.h"
#include "platform/random.h"

namespace {
void RaiseIf(GameEvent* event) {
    if (event) event->Raise();
}

// Stops at the largest int32_t instead of overflowing. The amount must not be negative, or the
// subtraction in the test would itself overflow.
void AddSaturating(int32_t& value, int32_t amount) {
    value = value > std::numeric_limits<int32_t>::max() - amount ? std::numeric_limits<int32_t>::max()
                                                                 : value + amount;
}
}  // namespace

int32_t& PetCollectionManager::Tokens() {
    return StaticConsumableGameData::localData().currentTokenCurrency;
}

int32_t& PetCollectionManager::Cost() {
    return StaticConsumableGameData::localData().currentNeededTokens;
}

void PetCollectionManager::GameStarted() {
    // A cost of 0 means no milestone has been set yet. SetNewMileStone then subtracts nothing, so
    // tokens already in the record stay.
    if (Cost() == 0) SetNewMileStone();
    UpdateTokens();
    tasks().Start(FirstCheck());
}

engine::Task PetCollectionManager::FirstCheck() {
    // The meter carries over and may already be full when the run starts, so this check does not
    // wait for a token to be collected.
    co_await engine::WaitSeconds(kFirstCheckSeconds);
    CheckPetCollectionConditions();
}

void PetCollectionManager::OnPetTrailTokenCollect() {
    // The run's record counts a doubled token twice: so does the meter.
    AddSaturating(Tokens(), doubleTokenActive && doubleTokenActive->RuntimeValue() ? 2 : 1);
    const float bonus = extraTokenBonus ? extraTokenBonus->RuntimeValue : 0;
    if (bonus > 0) {
        extraTokenCounter += 1;
        // A bonus of 25 gives an extra token on every 4th pick-up; 30 gives 3.33, so also on the
        // 4th. At 100 or more each pick-up gives one extra, never more. A doubled token moves this
        // counter by one only.
        if (100.0f / bonus <= static_cast<float>(extraTokenCounter)) {
            AddSaturating(Tokens(), 1);
            extraTokenCounter = 0;
        }
    }
    UpdateTokens();
    CheckPetCollectionConditions();
}

void PetCollectionManager::MilestoneReached() {
    // Landing only clears the flag. A meter that fills in flight stays full until the next check,
    // for example at the next token.
    if (!playerIsFlying) SpawnPetCarrier();
}

void PetCollectionManager::UpdateTokens() {
    RaiseIf(petTokenMeterUpdated);
}

void PetCollectionManager::FillTokens() {
    Tokens() = Cost();
    RecordCurrentState();
    UpdateTokens();
}

void PetCollectionManager::CheckPetCollectionConditions() {
    // A cost of 0 is no milestone at all (nothing set yet, or no costs authored).
    if (Cost() > 0 && Tokens() >= Cost()) MilestoneReached();
}

void PetCollectionManager::SetNewMileStone() {
    // Surplus tokens carry over: 130 tokens at a cost of 100 leave 30. The old cost must be taken
    // off before the next line replaces it.
    Tokens() = Tokens() < Cost() ? 0 : Tokens() - Cost();
    Cost() = settings ? settings->GetMilestone() : 0;
    UpdateTokens();
    CheckPetCollectionConditions();
    RecordCurrentState();
}

void PetCollectionManager::RecordCurrentState() {
    StaticConsumableGameData::SerializeLocalData();
}

void PetCollectionManager::SpawnPetCarrier() {
    // Every token collected past the cost asks for a carrier again; the flag keeps that to one set
    // of templates until HitCarrier clears it.
    if (petCarierSpawned) return;
    petCarierSpawned = true;
    carrierHit = false;
    if (carrierLook) stopMeterFull_ = carrierLook->petMeterFullSoundEffect.Play(true);
    for (const auto& level : {currentThemedLevel, nextThemedLevel}) {
        if (!level || !petWorldObjectPrefab) continue;
        const std::vector<LevelSegmentHandler*> segments = level();
        for (size_t i = 0; i < segments.size(); ++i) {
            PetCollectionCarrierManager* carrier = petWorldObjectPrefab(segments[i]->transform());
            if (!carrier) continue;
            placed_.push_back(carrier);
            // Captures `this`, so HitCarrier and OnDestroy clear onGone before they let go of the
            // template.
            carrier->onGone = [this, carrier] { TemplateGone(carrier); };
            if (i + 1 == segments.size())
                carrier->SetupCarrier([this] { HitCarrier(); }, segments[i]->transform());
            else
                carrier->ClearArea([this] { HitCarrier(); }, segments[i]->transform());
        }
    }
    if (placed_.empty())
        Logger::LogWarning("The pet meter is full but no segment is in view for the carrier");
    RaiseIf(flashScreen);
    RaiseIf(petCarrierSpawned);
    if (carrierLook) PlayCharacterSound(carrierLook->petMeterFullCharacterSound);
    // The in-game notification ("UIGamePlayScreen/PetMeterFull") comes with the notification banners.
}

void PetCollectionManager::HitCarrier() {
    // Further touches in the same round must not pay twice. SpawnPetCarrier clears the flag for
    // the next round.
    if (carrierHit) return;
    if (carrierLook) PlayCharacterSound(carrierLook->petCarrierCollectedCharacterSound);
    StopMeterFullSound();
    if (carrierLook) carrierLook->petCarrierHitSoundEffect.Play();
    carrierHit = true;
    // Destroyed at the end of the frame, so the touch that calls this finishes first.
    for (PetCollectionCarrierManager* carrier : placed_) {
        // HitCarrier empties the list itself. Without this, the late destruction would call
        // TemplateGone when placed_ may already hold the next round's templates.
        carrier->onGone = nullptr;
        engine::Destroy(carrier->gameObject());
    }
    placed_.clear();
    // Must be cleared, like placed_, before SwitchWithNewPet: that call can reach SpawnPetCarrier
    // again when the leftover tokens cover the new cost.
    petCarierSpawned = false;
    SwitchWithNewPet();
}

void PetCollectionManager::TemplateGone(PetCollectionCarrierManager* carrier) {
    std::erase(placed_, carrier);
    // A carrier left behind goes with its segment: once the last one is gone the meter stops calling.
    if (placed_.empty()) StopMeterFullSound();
}

void PetCollectionManager::StopMeterFullSound() {
    // The stop function is moved out before it runs, and the member is then set to null because a
    // moved-from std::function has no defined content. Calling this with no sound playing does
    // nothing.
    if (auto stop = std::move(stopMeterFull_)) stop();
    stopMeterFull_ = nullptr;
}

void PetCollectionManager::PlayCharacterSound(
    const std::map<CharacterAnimationTypes, PetSoundEffect>& sounds) const {
    const CharacterAnimationTypes character =
        runnerCharacter ? runnerCharacter() : CharacterAnimationTypes::kelva;
    if (auto it = sounds.find(character); it != sounds.end()) it->second.Play();
}

const PetDataVariations* PetCollectionManager::GetRandomPetData() const {
    return allPets && settings ? DrawNextPet(*allPets, *settings) : nullptr;
}

void PetCollectionManager::SwitchWithNewPet() {
    const int32_t owned = StaticLocalPetManager::OwnedCount();
    const bool morePets = allPets && owned < static_cast<int32_t>(allPets->allPetDataVariations().size());
    // The draw can still give null while unowned pets remain, if none of them is live. That case
    // pays gems too.
    const PetDataVariations* pet = morePets ? GetRandomPetData() : nullptr;
    if (pet) {
        newPetData = PetLocalData(pet->petID);
        allPets->UnloadRunnerPet();
        StaticLocalPetManager::SwitchRunnerPet(newPetData);
        StaticLocalPetManager::AddPet({newPetData});
        if (sharedInfo) {
            sharedInfo->Reset();
            sharedInfo->allRewards.push_back({RewardTypes::pet, {pet->petID}});
        }
        if (petWon) petWon();
    } else {
        const engine::Vec2 range = settings ? settings->randomGemIfMaxPets : engine::Vec2(0, 0);
        // The fraction is cut off: a draw of 37.8 pays 37 gems.
        const int32_t gems = static_cast<int32_t>(engine::Random::Range(range.x, range.y));
        ConsumableGameData fallback;
        (consumableGameData ? *consumableGameData : fallback).AddCurrency(gems);
        if (sharedInfo) {
            sharedInfo->Reset();
            sharedInfo->petCollectionGems = true;
            sharedInfo->allRewards.push_back({RewardTypes::gem, {gems}});
        }
    }
    RaiseIf(flashScreen);
    if (sharedInfo) sharedInfo->LoadCollectionScene();
    tasks().Start(CarrierCollected());
    // Comes after AddPet, because the next cost is looked up by the number of pets owned and has
    // to count the new one.
    SetNewMileStone();
}

engine::Task PetCollectionManager::CarrierCollected() {
    co_await engine::WaitRealSeconds(kRevealDelaySeconds);
    RaiseIf(petCarrierCollected);
}

void PetCollectionManager::OnDestroy() {
    // Templates can outlive this manager, and their onGone would then call into a destroyed
    // object.
    for (PetCollectionCarrierManager* carrier : placed_) carrier->onGone = nullptr;
    placed_.clear();
    StopMeterFullSound();
}
