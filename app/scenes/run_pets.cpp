/*
 * Assembles the pet side of a run. AddRunPets puts the collection and trial managers on a holder
 * and gives the collection manager shared settings, events and the function that builds a carrier
 * under a track segment. AddRunCompanion later fills in the companion, and AttachMeter adds the
 * meter bar to a screen. Most wiring is by pointer or by small functions that look up the current
 * value when called, so the pieces follow changes in shared data.
 */
#include "app/scenes/run_pets.h"

#include "economy/collection_share_information.h"
#include "economy/static_consumable_game_data.h"
#include "flow/screens/ui_gameplay_screen.h"
#include "foundation/model_part_renderers.h"
#include "foundation/shared_assets.h"
#include "levels/streaming/track_builder.h"
#include "outfits/static_local_outfit_data_manager.h"
#include "outfits/trial_manager.h"
#include "pets/companion/companion_content.h"
#include "pets/companion/runner_pet_manager.h"
#include "pets/pet_collection_carrier_manager.h"
#include "pets/pet_collection_manager.h"
#include "pets/pet_content.h"
#include "pets/pet_ui_token_bar.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "runner/runner_content.h"
#include "runner/runner_factory.h"
#include "runner/runner_layers.h"

namespace {
// A carrier template under a segment: the clearing, and the carrier floating between its ends.
PetCollectionCarrierManager* PlaceCarrier(engine::Transform* segment) {
    const PetCarrierTemplate& look = StaticPetContent().carrier;
    const RunnerLayers layers;
    auto* root = segment->gameObject()->CreateChild("PetCarrier");
    auto* carrier = root->AddComponent<PetCollectionCarrierManager>();
    // The search masks are made of layer bits, while the objects' own layer fields further down
    // take the plain layer number. Mixing the two would select the wrong layers.
    carrier->groundLayerMask = engine::Physics::LayerBit(layers.ground);
    carrier->obstacleLayerMask = engine::Physics::LayerBit(layers.obstacle);
    carrier->pickupLayerMask = engine::Physics::LayerBit(layers.pickUp);
    carrier->durationRange = look.durationRange;
    carrier->safeGroundSearch = look.safeGroundSearch;

    auto* start = root->CreateChild("StartPos");
    // The two ends mirror each other about the segment's centre: a half width of 2 puts them at x
    // -2 and x 2, at the same height as the carrier.
    start->transform()->setLocalPosition({-look.hoverHalfWidth, look.hoverHeight, 0});
    auto* end = root->CreateChild("EndPos");
    end->transform()->setLocalPosition({look.hoverHalfWidth, look.hoverHeight, 0});
    auto* body = root->CreateChild("Carrier");
    body->transform()->setLocalPosition({0, look.hoverHeight, 0});
    body->layer = layers.carrier;
    AddPrimitiveParts(body, look.model.parts);
    auto* touch = body->AddComponent<engine::BoxCollider>();
    touch->setIsTrigger(true);
    touch->setSize(look.triggerSize);
    // Raises the box by half its height, so it stands on the carrier's origin: a height of 3 gives
    // a centre at 1.5.
    touch->setCenter({0, look.triggerSize.y / 2, 0});
    auto* catcher = body->AddComponent<PetCarrierTouch>();
    // Sits on the body, next to the trigger box, and passes the touch to the carrier on the root.
    // The runner's layer tells it whose touch counts.
    catcher->carrier = carrier;
    catcher->runnerLayer = layers.player;

    carrier->petCarrier = engine::Ref<engine::GameObject>(body);
    carrier->startPos = engine::Ref<engine::GameObject>(start);
    carrier->endPos = engine::Ref<engine::GameObject>(end);
    // Copies petCarrier, so this must come after that field is set.
    carrier->notactiveThings = {carrier->petCarrier};
    return carrier;
}

}  // namespace

const PetTokenTemplate& PetTokenLook() {
    return StaticPetContent().token;
}

void RunPets::AttachMeter(UIGameplayScreen& screen) {
    engine::UiElement* track = screen.Element("MeterTrack");
    if (!track) return;  // a template without the meter
    auto* bar = screen.gameObject()->AddComponent<PetUITokenBar>();
    bar->tokenFillBar = screen.Element("MeterFill");
    bar->flashBar = screen.Element("MeterFlash");
    // Measured on the track, since the fill is the element that changes with the token count.
    bar->barWidth = track->rect.w;
    bar->petIcon = screen.Element("PetIcon");
    bar->bonusPetIcon = screen.Element("BonusPetIcon");
    bar->carrier = screen.Element("CarrierIcon");
    bar->fullText = screen.petMeterFullText;
    // Tokens and cost are functions, not numbers, so a refresh reads the values of that moment.
    bar->tokens = [] { return StaticConsumableGameData::localData().currentTokenCurrency; };
    bar->cost = [] { return StaticConsumableGameData::localData().currentNeededTokens; };
    bar->wornOutfitBonuses = []() -> const std::vector<std::string>* {
        const OutfitLocalData* worn = StaticLocalOutfitDataManager::GetRunnerOutfit();
        // Gives null when no outfit is worn or its base ID has no row. Otherwise the result points
        // into the outfit table and is not a copy.
        const OutfitGameDataParent* row =
            worn ? StaticLocalOutfitDataManager::Rows().Find(worn->outfitBaseID) : nullptr;
        return row ? &row->allPickUpBonuses : nullptr;
    };
    meter = engine::Ref<PetUITokenBar>(bar);
}

void RunPets::RefreshMeter() {
    // The reference is empty before AttachMeter has run or after the screen has gone, and the
    // refresh then does nothing.
    if (PetUITokenBar* bar = meter.get()) bar->SetTokenFillBar();
}

// Returns the struct with companion null and meter empty; AddRunCompanion and AttachMeter set
// those later on the same struct.
RunPets AddRunPets(engine::GameObject* holder, TrackSystem& track) {
    RunPets pets;
    const PetContent& content = StaticPetContent();
    auto* m = pets.manager = holder->AddComponent<PetCollectionManager>();
    m->settings = &content.settings;
    m->allPets = &content.pets;
    m->carrierLook = &content.carrier;
    m->extraTokenBonus = &SharedAssets::Float(SharedNames::PetTrailTokenBonus);
    m->doubleTokenActive = &SharedAssets::Bool(SharedNames::DoublePetTokenBoosterActive);
    m->petTokenMeterUpdated = &SharedAssets::Event(SharedNames::petTokenMeterUpdated);
    m->petCarrierCollected = &SharedAssets::Event(SharedNames::petCarrierCollected);
    m->petCarrierSpawned = &SharedAssets::Event(SharedNames::petCarrierSpawned);
    m->flashScreen = &SharedAssets::Event(SharedNames::FlashScreen);
    m->sharedInfo = &SharedCollectionInformation();
    // The pointer is read once, here, and the functions below use it without a check. The track
    // must therefore have its level manager already, and that manager must outlive the pet
    // manager.
    LevelManager* levels = track.levelManager;
    m->currentThemedLevel = [levels] { return levels->GetCurrentThemedLevel(); };
    m->nextThemedLevel = [levels] { return levels->GetNextThemedLevel(); };
    // A function takes the place of a prefab: given a segment's transform, it builds a fresh
    // carrier there.
    m->petWorldObjectPrefab = PlaceCarrier;
    m->runnerCharacter = [] { return StaticLocalOutfitDataManager::GetRunnerType(); };
    pets.trial = holder->AddComponent<TrialManager>();
    return pets;
}

engine::GameObject* AddRunCompanion(engine::Scene& scene, RunPets& pets, const RunnerParts& runner,
                                    const RunnerContent& actions) {
    const CompanionContent& content = StaticCompanionContent();
    auto* holder = scene.CreateObject("RunnerPet");
    // Stored in pets as well, so the caller can reach the component later, while the returned
    // object is its holder.
    auto* companion = pets.companion = holder->AddComponent<RunnerPetManager>();
    companion->runnerController = runner.controller;
    companion->petData = &StaticPetContent().pets;
    companion->content = &content;
    companion->mimicSettings = content.mimic;
    // The content names the runner's actions; the runner's own action kinds are compared by identity.
    for (const ActionType* action : {actions.moveLeft, actions.moveRight, actions.jump, actions.slide}) {
        if (!action) continue;
        // Looked up by name but stored under the action's pointer, so later lookups must use these
        // same action objects. An action whose name the content does not list gets no entry.
        const auto it = content.actionToCharacterState.find(action->name);
        if (it != content.actionToCharacterState.end())
            companion->actionToCharacterState[action] = it->second;
    }
    return holder;
}
