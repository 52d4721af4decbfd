/*
 * Equips the runner to collect things and run power-ups, and supplies the hook that turns placed
 * track objects into pick-ups. Tables loaded once tie kind names to shared events and durations; a
 * collector raises the event of a kind, and the scene's wiring answers by activating the matching
 * component. The parts meet mainly through shared floats, bools and events found by name, so both
 * sides must use the same name. AddRunPickUps builds the collectors, then the power-ups row by
 * row, then runs Setup. The timer display does not depend on that call, since either one loads the
 * tables on first use.
 */
#include "app/scenes/run_pick_ups.h"

#include <string>

#include "app/scenes/run_pets.h"
#include "economy/consumable_game_data.h"
#include "foundation/logger.h"
#include "foundation/shared_assets.h"
#include "outfits/outfit_content.h"
#include "pets/pet_trail_pickable_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "run_objects/pick_ups/consumable_pick_up_collector.h"
#include "run_objects/pick_ups/gem_manager.h"
#include "run_objects/pick_ups/pick_up_content.h"
#include "run_objects/pick_ups/power_up_pick_up_collector.h"
#include "run_objects/pick_ups/sky_token.h"
#include "run_objects/pick_ups/token_pop.h"
#include "run_objects/power_ups/double_pet_trails_power_up.h"
#include "run_objects/power_ups/flying_power_power_up.h"
#include "run_objects/power_ups/pet_token_magnet_power_up.h"
#include "run_objects/power_ups/power_up_table.h"
#include "run_objects/power_ups/power_up_timer_display.h"
#include "run_objects/power_ups/power_up_ui_manager.h"
#include "run_objects/power_ups/shield_power_power_up.h"
#include "runner/infinite_runner_character_controller.h"
#include "runner/runner_layers.h"

namespace {
struct PickUpTables {
    PickUpContent kinds;
    PowerUpContent powerUps;
    PickUpCollectorSettings settings;
    // Loading leaves this alone. GemManager receives its address, so each runner built during the
    // program's life works on the same object.
    ConsumableGameData currency;
};

// Built on the first call and kept until the program ends. The collectors and the placement hook
// hold addresses inside it, so it must stay a single long-lived object, not a copy per run.
PickUpTables& Tables() {
    static PickUpTables t = [] {
        PickUpTables tables;
        tables.kinds.Load();
        // Takes the kinds as input, so they must be loaded first.
        tables.powerUps.Load(tables.kinds);
        tables.settings = tables.kinds.BindCollectorSettings();
        // Set after the assignment above, which replaces the whole settings object and would wipe
        // an earlier value.
        tables.settings.pickupsLayer = engine::Physics::LayerBit(RunnerLayers{}.pickUp);
        return tables;
    }();
    return t;
}

// The pick-up table names its events as text: each must be one of the game's shared events.
PickUpEventTable EventsFor(const PickUpContent::EventNames& names) {
    PickUpEventTable table;
    for (const auto& [kind, name] : names) {
        // An unknown name costs only its own kind: it gets no entry, EventOf later gives nullptr
        // for it, and the scene binds nothing to it.
        if (GameEvent* event = SharedAssets::FindEvent(name))
            table.Add(kind, event);
        else
            Logger::LogError("Pick-up kind \"" + kind->name + "\" names no shared event \"" + name +
                             "\": it is not collected");
    }
    return table;
}

// Find returns the address of the stored event pointer, hence the second dereference. A null kind
// and a kind without an entry both give nullptr.
GameEvent* EventOf(const PickUpEventTable& table, const PickUpType* kind) {
    GameEvent* const* event = kind ? table.Find(kind) : nullptr;
    return event ? *event : nullptr;
}

// What a running power-up looks like around the runner: built once, hidden, copied when it starts.
engine::GameObject* EffectTemplate(engine::GameObject* templates, const PowerUpEffectLook& look) {
    // The root stays plain and the child carries offset and size, so positioning a copy by its
    // root keeps the look's own offset. Nothing is switched off here: the inactive parent does the
    // hiding.
    auto* root = templates->CreateChild(look.name);
    auto* shape = root->CreateChild(std::string(look.name) + "Look");
    shape->transform()->setLocalPosition(look.offset);
    shape->transform()->setLocalScale(look.size);
    auto* r = shape->AddComponent<engine::PrimitiveRenderer>(look.shape, look.color);
    r->unlit = true;
    return root;
}

// The common part of every power-up, from its row.
RunPowerUp AddPowerUp(engine::GameObject* runner, const PickUpTables& t, const PowerUpRow& row,
                      engine::GameObject* effectTemplates) {
    // Keeps the row's address, which the scene's wiring reads long after this call, so the rows
    // must outlive the run. The last field, the collected event, stays null until AddRunPickUps
    // fills it from the collector's table.
    RunPowerUp r{&row, t.kinds.Find(row.kind), row.addComponent(*runner), nullptr};
    BasePowerUp* p = r.component;
    p->basePowerUpDuration = t.powerUps.DurationOf(r.kind, row.fallbackDuration);
    // The worn outfit lengthens each power-up through its own bonus variable.
    p->bonusPowerupDuation = StaticOutfitContent().catalogue.allOutfitBonuses.Variable(row.kind);
    // The timer display looks up this same float through row.usage; that shared variable is the
    // link between a power-up and its badge.
    p->_usagePercent = &SharedAssets::Float(*row.usage);
    p->_modelBuilder = engine::Ref<engine::GameObject>(runner);
    // The effects hang on the runner itself; a name that matched nothing would leave them at the
    // scene's origin, far behind the run.
    p->boneName = runner->name();
    p->powerUpStarted = &SharedAssets::Event(*row.started);
    p->powerUpEnded = &SharedAssets::Event(*row.ended);
    p->activeParticlePrefab = EffectTemplate(effectTemplates, row.effect);
    // The sound table names each power-up's loop "<kind>_loop" (double tokens: double_token_loop).
    const std::string kind = row.kind == std::string("doubleToken") ? "double_token" : row.kind;
    p->soundPlayer = {kind + "_loop", 1, true};
    p->pickupSound = {"power_up_collect", 1, false};
    const RunnerLayers layers;
    p->obstacleLayerMask = engine::Physics::LayerBit(layers.obstacle);
    p->pickupLayerMask = engine::Physics::LayerBit(layers.pickUp);
    return r;
}

// The token the flying power-up spawns in the sky: a gold coin standing up to face the runner,
// collectable like the track's tokens.
engine::GameObject* SkyTokenTemplate(engine::GameObject* templates, const PickUpType* kind) {
    auto* token = templates->CreateChild("SkyToken");
    // This is the layer itself, while the collector settings hold a mask bit made from the same
    // field. Both must come from RunnerLayers.pickUp or the token would not match the mask.
    token->layer = RunnerLayers{}.pickUp;
    auto* look = token->AddComponent<engine::PrimitiveRenderer>(engine::Shape::Cylinder,
                                                                engine::Color{1.0f, 0.85f, 0.2f});
    look->size = {0.6f, 0.05f, 0.6f};
    // The cylinder is 0.05 thick along its y axis. Turning it 90 degrees about x lays that axis
    // along z, so the round face looks down the track.
    token->transform()->setLocalRotation(engine::QuatFromEuler({90, 0, 0}));
    auto* collider = token->AddComponent<engine::SphereCollider>();
    collider->setIsTrigger(true);
    collider->setRadius(0.4f);
    token->AddComponent<SkyToken>()->pickUpType = kind;
    token->SetActive(false);
    return token;
}

// The timer display's badge per power-up kind, from the rows.
const PowerUpLookUp& TimerLookUp() {
    static const PowerUpLookUp lookUp = [] {
        PowerUpLookUp l;
        for (const PowerUpRow& row : PowerUpRows())
            l.allPowerUpData.push_back({Tables().kinds.Find(row.kind), row.badge, row.kind});
        return l;
    }();
    return lookUp;
}

// What only one power-up needs from the scene.
void SetUpShield(ShieldPowerPowerUp& shield, engine::GameObject* runner) {
    // The scene's game rule reads the same bool, so the shield and the rule share its state
    // without knowing each other.
    shield._avoidCollision = &SharedAssets::Bool(SharedNames::AvoidCollision);
    shield.characterTransform = engine::Ref<engine::GameObject>(runner);
    shield.groundLayerMask = engine::Physics::LayerBit(RunnerLayers{}.ground);
    shield.shieldUsed = &SharedAssets::Event(SharedNames::ShieldUsed);
    shield.flashScreen = &SharedAssets::Event(SharedNames::FlashScreen);
}

void SetUpFlying(FlyingPowerPowerUp& flying, engine::GameObject* runner, const RunnerParts& parts,
                 const PickUpTables& t, engine::GameObject* templates) {
    flying._controller = parts.controller;
    flying.characterSpeed = &SharedAssets::Float(SharedNames::RunnerSpeed);
    flying.flyingSettings = t.powerUps.flying;
    flying.playerTran = engine::Ref<engine::GameObject>(runner);
    // The scene answers this event by calling FlyingAreaClear on the shield component, so clearing
    // the landing depends on the shield being present even when it is not running.
    flying.flyingClearArea = &SharedAssets::Event(SharedNames::FlyingClearArea);
    flying.flyingLandingEvent = &SharedAssets::Event(SharedNames::FlyingLanding);
    flying.cameraFlyingState = &SharedAssets::Event(SharedNames::CameraFlyingState);
    flying.cameraStaticState = &SharedAssets::Event(SharedNames::CameraStaticState);
    flying.tokenTemplate = SkyTokenTemplate(templates, t.kinds.Find("token"));
}

void SetUpMagnet(PetTokenMagnetPowerUp& magnet, const PickUpTables& t) {
    // The variable's name comes from the loaded table, not from SharedNames, so this goes through
    // the Find lookup, which hands back a pointer.
    magnet._pickUpRange = SharedAssets::FindFloat(t.kinds.softPickUpRangeVariable);
    magnet._magnetExtraRange = t.powerUps.magnetExtraRange;
}

void SetUpDoubler(DoublePetTrailsPowerUp& doubler) {
    // Pet tokens and the session tracker point at this same bool, so one flag drives both the
    // token's look and the double count.
    doubler.DoublePickUpsActive = &SharedAssets::Bool(SharedNames::DoublePetTokenBoosterActive);
}
}  // namespace

PowerUpUIManager* AddPowerUpTimerDisplay(engine::Scene& scene, engine::Transform* parent) {
    const PowerUpLookUp& lookUp = TimerLookUp();
    PowerUpUIManager* display = BuildPowerUpTimerDisplay(scene, parent, lookUp);
    display->powerUpTimedOut = &SharedAssets::Event(SharedNames::OnPowerUpTimedOut);
    for (const PowerUpRow& row : PowerUpRows()) {
        const PickUpType* kind = Tables().kinds.Find(row.kind);
        // The row holds a pointer to the display's member for its kind, so a new power-up is a new
        // row and needs no branch here.
        display->*row.timerKind = kind;
        display->pickUpTypeToEventTable.Set(kind, PickUpInfo{&SharedAssets::Float(*row.usage)});
    }
    return display;
}

// The runner owns the components; the result only points at them and must not be used after the
// runner is gone. The power-up table must contain a row for each of the shield, flying, magnet and
// doubler types, because their pointers are dereferenced without a check.
RunPickUps AddRunPickUps(engine::GameObject* runner, const RunnerParts& parts) {
    PickUpTables& t = Tables();
    RunPickUps r;
    r.consumables = runner->AddComponent<ConsumablePickUpCollector>();
    r.consumables->pickUpCollectorSettings = &t.settings;
    r.consumables->pickUpTypeToEventTable = EventsFor(t.kinds.consumableEvents);
    r.consumables->characterSpeed = &SharedAssets::Float(SharedNames::RunnerSpeed);
    r.consumables->pickablesMoveSpeed = t.kinds.pickablesMoveSpeed;
    // Read back from the collector's own table, so it is exactly the event the collector holds. If
    // it is null, the scene binds neither the token count nor the chime.
    r.tokenCollected = EventOf(r.consumables->pickUpTypeToEventTable, t.kinds.Find("token"));
    r.gemCollected = EventOf(r.consumables->pickUpTypeToEventTable, t.kinds.Find("gem"));
    r.powerUps = runner->AddComponent<PowerUpPickUpCollector>();
    r.powerUps->pickUpCollectorSettings = &t.settings;
    r.powerUps->pickUpTypeToEventTable = EventsFor(t.kinds.powerUpEvents);
    r.gems = runner->AddComponent<GemManager>();
    r.gems->consumableGameData = &t.currency;

    auto* templates = runner->scene()->CreateObject("PowerUpEffects");
    // Switched off before the loop adds children, so no template shows in the scene while it is
    // being built.
    templates->SetActive(false);
    for (const PowerUpRow& row : PowerUpRows()) {
        RunPowerUp p = AddPowerUp(runner, t, row, templates);
        p.collected = EventOf(r.powerUps->pickUpTypeToEventTable, p.kind);
        // The power-up still joins the list and is set up, but the wiring and the booster popup
        // both skip entries without an event.
        if (!p.collected)
            Logger::LogError(std::string("No pick-up event for the ") + row.kind +
                             " power-up: it can never start");
        // Stores a copy, so the event has to be filled in before this line.
        r.all.push_back(p);
        // Each cast gives null unless the component has that type, so one row fills at most its
        // own typed pointer, which refers to the same component as the list entry.
        if (auto* shield = dynamic_cast<ShieldPowerPowerUp*>(p.component)) r.shield = shield;
        if (auto* flying = dynamic_cast<FlyingPowerPowerUp*>(p.component)) r.flying = flying;
        if (auto* magnet = dynamic_cast<PetTokenMagnetPowerUp*>(p.component)) r.magnet = magnet;
        if (auto* doubler = dynamic_cast<DoublePetTrailsPowerUp*>(p.component)) r.doubler = doubler;
    }
    SetUpShield(*r.shield, runner);
    SetUpFlying(*r.flying, runner, parts, t, templates);
    SetUpMagnet(*r.magnet, t);
    SetUpDoubler(*r.doubler);
    // Runs last, once the common fields and those only one power-up needs are all in place.
    for (const RunPowerUp& p : r.all) p.component->Setup();

    // Captures the static tables by reference and nothing from the local result, because the track
    // keeps a copy of this hook and calls it after this function has returned.
    r.placementHook = [&t](engine::GameObject* go, const LevelSegment::ParsedObject& object) {
        // Obstacles and portals come through here too; they are left untouched for the other
        // dressers the scene calls on the same object.
        if (!object.pickUpType) return;
        // Level content and the pick-up tables share the kind names.
        const PickUpType* kind = t.kinds.Find(object.pickUpType->name);
        // A kind the tables do not know gets no component, so the object stays on the track as
        // plain scenery.
        if (!kind) return;
        if (kind->name == "gem") {
            auto* gem = go->AddComponent<Gem_PickableObject>();
            gem->pickUpType = kind;
            // Uses the collider the placed object already has, so the hook must run after the
            // object is given one.
            gem->col = engine::Ref<engine::Collider>(go->GetComponent<engine::Collider>());
            gem->visualGem = engine::Ref<engine::GameObject>(go);
        } else if (kind->name == "token") {
            // A pet-trail token: the spinning coin that doubles with double tokens.
            auto* token = go->AddComponent<PetTrailPickableObject>();
            token->pickUpType = kind;
            token->_doubleBoosterActive = &SharedAssets::Bool(SharedNames::DoublePetTokenBoosterActive);
            token->Setup(PetTokenLook());
            go->AddComponent<TokenPop>();
        } else {
            // The remaining kinds, power-up boxes among them, need no behaviour of their own: the
            // kind alone tells the collectors which event belongs to them.
            go->AddComponent<PickableObject>()->pickUpType = kind;
        }
    };
    return r;
}
