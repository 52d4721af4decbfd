#include "app/scenes/run_pick_ups.h"

#include <string>

#include "economy/consumable_game_data.h"
#include "foundation/shared_assets.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "run_objects/pick_ups/consumable_pick_up_collector.h"
#include "run_objects/pick_ups/gem_manager.h"
#include "run_objects/pick_ups/pick_up_content.h"
#include "run_objects/pick_ups/power_up_pick_up_collector.h"
#include "run_objects/pick_ups/sky_token.h"
#include "run_objects/power_ups/double_pet_trails_power_up.h"
#include "run_objects/power_ups/flying_power_power_up.h"
#include "run_objects/power_ups/pet_token_magnet_power_up.h"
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
    ConsumableGameData currency;
};

PickUpTables& Tables() {
    static PickUpTables t = [] {
        PickUpTables tables;
        tables.kinds.Load();
        tables.powerUps.Load(tables.kinds);
        tables.settings = tables.kinds.BindCollectorSettings();
        tables.settings.pickupsLayer = engine::Physics::LayerBit(RunnerLayers{}.pickUp);
        return tables;
    }();
    return t;
}

PickUpEventTable EventsFor(const PickUpContent::EventNames& names) {
    PickUpEventTable table;
    for (const auto& [kind, event] : names) table.Add(kind, &SharedAssets::Event(event));
    return table;
}

template <class T>
T* AddPowerUp(engine::GameObject* runner, const PickUpTables& t, const std::string& kindName,
              float fallback) {
    auto* p = runner->AddComponent<T>();
    p->basePowerUpDuration = t.powerUps.DurationOf(t.kinds.Find(kindName), fallback);
    p->bonusPowerupDuation = &SharedAssets::Float("PowerUpBonusDuration", 0);
    p->_usagePercent = &SharedAssets::Float("PowerUpUsage_" + kindName, 0);
    p->_modelBuilder = engine::Ref<engine::GameObject>(runner);
    // The effects hang on the runner itself; a name that matched nothing would leave them at the
    // scene's origin, far behind the run.
    p->boneName = runner->name();
    p->powerUpStarted = &SharedAssets::Event("OnPowerUpStarted_" + kindName);
    p->powerUpEnded = &SharedAssets::Event("OnPowerUpEnded_" + kindName);
    return p;
}
// What a running power-up looks like around the runner: built once, hidden, copied when it starts.
engine::GameObject* EffectTemplate(engine::GameObject* templates, const std::string& name,
                                   engine::Shape shape, engine::Color color, engine::Vec3 offset,
                                   engine::Vec3 size) {
    auto* root = templates->CreateChild(name);
    auto* look = root->CreateChild(name + "Look");
    look->transform()->setLocalPosition(offset);
    look->transform()->setLocalScale(size);
    auto* r = look->AddComponent<engine::PrimitiveRenderer>(shape, color);
    r->unlit = true;
    return root;
}

// The token the flying power-up spawns in the sky: a gold coin standing up to face the runner,
// collectable like the track's tokens.
engine::GameObject* SkyTokenTemplate(engine::GameObject* templates, const PickUpType* kind) {
    auto* token = templates->CreateChild("SkyToken");
    token->layer = RunnerLayers{}.pickUp;
    auto* look = token->AddComponent<engine::PrimitiveRenderer>(engine::Shape::Cylinder,
                                                                engine::Color{1.0f, 0.85f, 0.2f});
    look->size = {0.6f, 0.05f, 0.6f};
    token->transform()->setLocalRotation(engine::QuatFromEuler({90, 0, 0}));
    auto* collider = token->AddComponent<engine::SphereCollider>();
    collider->isTrigger = true;
    collider->radius = 0.4f;
    token->AddComponent<SkyToken>()->pickUpType = kind;
    token->SetActive(false);
    return token;
}

// The timer display's badge per power-up kind; the kind names are the pick-up tables' own.
const PowerUpLookUp& TimerLookUp() {
    static const PowerUpLookUp lookUp = [] {
        const PickUpTables& t = Tables();
        PowerUpLookUp l;
        l.allPowerUpData = {
            {t.kinds.Find("magnet"), {{1.0f, 0.45f, 0.5f, 1}, "Magnet"}, "magnet"},
            {t.kinds.Find("shield"), {{0.55f, 0.85f, 1.0f, 1}, "Shield"}, "shield"},
            {t.kinds.Find("flying"), {{0.75f, 0.9f, 1.0f, 1}, "Fly"}, "flying"},
            {t.kinds.Find("doubleToken"), {{1.0f, 0.85f, 0.2f, 1}, "x2"}, "doubleToken"},
        };
        return l;
    }();
    return lookUp;
}
}  // namespace

PowerUpUIManager* AddPowerUpTimerDisplay(engine::Scene& scene, engine::Transform* parent) {
    const PowerUpLookUp& lookUp = TimerLookUp();
    PowerUpUIManager* display = BuildPowerUpTimerDisplay(scene, parent, lookUp);
    display->powerUpTimedOut = &SharedAssets::Event("OnPowerUpTimedOut");
    display->magnet = Tables().kinds.Find("magnet");
    display->shield = Tables().kinds.Find("shield");
    display->flying = Tables().kinds.Find("flying");
    display->doubleToken = Tables().kinds.Find("doubleToken");
    for (const PowerUpData& data : lookUp.allPowerUpData)
        display->pickUpTypeToEventTable.Set(
            data.type, PickUpInfo{&SharedAssets::Float("PowerUpUsage_" + data.typeName, 0)});
    return display;
}

RunPickUps AddRunPickUps(engine::GameObject* runner, const RunnerParts& parts) {
    PickUpTables& t = Tables();
    RunPickUps r;
    r.consumables = runner->AddComponent<ConsumablePickUpCollector>();
    r.consumables->pickUpCollectorSettings = &t.settings;
    r.consumables->pickUpTypeToEventTable = EventsFor(t.kinds.consumableEvents);
    r.consumables->characterSpeed = &SharedAssets::Float("RunnerSpeed", 10);
    r.consumables->pickablesMoveSpeed = t.kinds.pickablesMoveSpeed;
    r.powerUps = runner->AddComponent<PowerUpPickUpCollector>();
    r.powerUps->pickUpCollectorSettings = &t.settings;
    r.powerUps->pickUpTypeToEventTable = EventsFor(t.kinds.powerUpEvents);
    r.gems = runner->AddComponent<GemManager>();
    r.gems->consumableGameData = &t.currency;

    const RunnerLayers layers;
    r.shield = AddPowerUp<ShieldPowerPowerUp>(runner, t, "shield", 10);
    r.shield->_avoidCollision = &SharedAssets::Bool("AvoidCollision", false);
    r.magnet = AddPowerUp<PetTokenMagnetPowerUp>(runner, t, "magnet", 10);
    r.magnet->_pickUpRange = &SharedAssets::Float(t.kinds.softPickUpRangeVariable, t.kinds.softPickUpRange);
    r.magnet->_magnetExtraRange = t.powerUps.magnetExtraRange;
    r.doubler = AddPowerUp<DoublePetTrailsPowerUp>(runner, t, "doubleToken", 10);
    r.doubler->DoublePickUpsActive = &SharedAssets::Bool("DoublePetTokenBoosterActive", false);
    r.flying = AddPowerUp<FlyingPowerPowerUp>(runner, t, "flying", 8);
    r.flying->_controller = parts.controller;
    r.flying->characterSpeed = &SharedAssets::Float("RunnerSpeed", 10);
    r.flying->flyingSettings = t.powerUps.flying;
    r.flying->playerTran = engine::Ref<engine::GameObject>(runner);
    // Effects, placed on the runner's feet (its origin): a bubble round the shielded runner, a
    // wide ring on the ground for the magnet, a golden halo over the head for double tokens, a
    // cloud under the flying runner's feet.
    auto* templates = runner->scene()->CreateObject("PowerUpEffects");
    templates->SetActive(false);
    r.shield->activeParticlePrefab =
        EffectTemplate(templates, "ShieldBubble", engine::Shape::Sphere, {0.55f, 0.85f, 1.0f, 0.35f},
                       {0, 0.7f, 0}, engine::Vec3(1.7f));
    r.magnet->activeParticlePrefab =
        EffectTemplate(templates, "MagnetRing", engine::Shape::Cylinder, {1.0f, 0.35f, 0.45f, 0.35f},
                       {0, 0.03f, 0}, {4.0f, 0.02f, 4.0f});
    r.doubler->activeParticlePrefab =
        EffectTemplate(templates, "DoubleHalo", engine::Shape::Cylinder, {1.0f, 0.85f, 0.2f, 0.6f},
                       {0, 1.55f, 0}, {0.6f, 0.03f, 0.6f});
    r.flying->activeParticlePrefab =
        EffectTemplate(templates, "FlyingCloud", engine::Shape::Sphere, {1.0f, 1.0f, 1.0f, 0.8f},
                       {0, -0.15f, 0}, {1.6f, 0.5f, 1.2f});
    r.flying->tokenTemplate = SkyTokenTemplate(templates, t.kinds.Find("token"));
    for (BasePowerUp* p : {static_cast<BasePowerUp*>(r.shield), static_cast<BasePowerUp*>(r.magnet),
                           static_cast<BasePowerUp*>(r.doubler), static_cast<BasePowerUp*>(r.flying)}) {
        p->obstacleLayerMask = engine::Physics::LayerBit(layers.obstacle);
        p->pickupLayerMask = engine::Physics::LayerBit(layers.pickUp);
        p->Setup();
    }

    r.placementHook = [&t](engine::GameObject* go, const LevelSegment::ParsedObject& object) {
        if (!object.pickUpType) return;
        // Level content and the pick-up tables share the kind names.
        const PickUpType* kind = t.kinds.Find(object.pickUpType->name);
        if (!kind) return;
        if (kind->name == "gem") {
            auto* gem = go->AddComponent<Gem_PickableObject>();
            gem->pickUpType = kind;
            gem->col = engine::Ref<engine::Collider>(go->GetComponent<engine::Collider>());
            gem->visualGem = engine::Ref<engine::GameObject>(go);
        } else {
            go->AddComponent<PickableObject>()->pickUpType = kind;
        }
    };
    return r;
}
