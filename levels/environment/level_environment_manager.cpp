/*
 * Puts up the look of the current world in place of the previous one. A world change starts one
 * task that finds the world's catalogue, reads its settings, destroys the old set-ups, waits a
 * frame, then writes fog and sky to the shared render environment and places the optional parts as
 * children of this node. When the catalogue or the settings cannot be had, the task ends before
 * the teardown. Update keeps the horizon at the runner's z.
 */
#include "levels/environment/level_environment_manager.h"

#include "foundation/logger.h"
#include "foundation/model_part_renderers.h"
#include "levels/environment/curved_world_controller.h"
#include "levels/environment/look_rigs.h"
#include "levels/environment/world_looks.h"
#include "levels/streaming/level_manager.h"

void LevelEnviornmentManager::SetupManager() {
    if (manager) {
        // The active level's world is applied by hand, because the listener below hears only of
        // worlds spawned after it was added.
        if (const Level* active =
                manager->currentThemeLevels.empty() ? nullptr : manager->currentThemeLevels.back())
            NewWorldSpawned(active->registeredDescription.Theme);
        // Calling this again reapplies the look but adds no second listener, which would start the
        // loading twice for each new world.
        if (!subscribed_) {
            subscribed_ = true;
            // The listener holds a Ref and checks it, so an event raised after this component has
            // gone does nothing.
            manager->OnNewWorldSpawned.AddListener(
                [self = engine::Ref<LevelEnviornmentManager>(this)](const SO_WorldDataTypes* world) {
                    if (self) self->NewWorldSpawned(world);
                });
        }
    }
}

void LevelEnviornmentManager::NewWorldSpawned(const SO_WorldDataTypes* worldType) {
    // A newer world wins over one whose look is still being put up.
    if (loading_) tasks().Stop(loading_);
    loading_ = tasks().Start(DelayedLoading(worldType));
}

engine::Task LevelEnviornmentManager::DelayedLoading(const SO_WorldDataTypes* worldType) {
    const SO_WorldReferenceData* world = allWorldData && worldType ? allWorldData->Find(worldType) : nullptr;
    const std::string name = worldType ? worldType->name : "(none)";
    if (!world) {
        Logger::LogError("World " + name + " has no catalogue: the look stays as it was");
        co_return;
    }
    ContentProblems problems;
    const std::string& path = world->AvailableLightingSettings();
    // A loader that was set takes the place of the shared looks and is the one that fills problems
    // here.
    auto settings = loadLook ? loadLook(path, problems) : WorldLooks::Shared().Find(path);
    if (!settings) {
        // The world is used anyway; it only keeps the look that was on.
        LogContentProblems("Lighting settings of " + name, problems);
        Logger::LogError("Lighting settings of " + name + " did not load: the look stays as it was");
        co_return;
    }
    DestroyAllSettings();
    // The old rigs write the plain light and grade back in OnDestroy. The frame in between lets
    // that happen before the new rigs write theirs; a reset coming later would wipe the new look.
    co_await engine::NextFrame();
    currentWorld = worldType;
    // Holding the shared pointer keeps the settings alive for as long as their look is on.
    currentSettings = settings;
    ApplyRenderSettings(*settings);
    // Camera settings: nothing to change.
    SpawnNewHorizon(*settings);
    SpawnNewLighting(*settings);
    SpawnNewPostprocessing(*settings);
    SpawnNewcurveWorldSettings(*settings);
}

void LevelEnviornmentManager::ApplyRenderSettings(const EnvironmentLightingSettings& s) {
    auto& env = engine::RenderSettings::environment();
    env.skyTop = s.skyboxMaterial.top;
    env.skyHorizon = s.skyboxMaterial.horizon;
    env.skyPattern = s.skyBoxTexture.pattern;
    env.skyPatternColor = s.skyBoxTexture.color;
    env.fogColor = s.fogColor;
    env.fogMode = s.mode;
    env.fogStart = s.fogDistance.x;
    env.fogEnd = s.fogDistance.y;
}

void LevelEnviornmentManager::DestroyAllSettings() {
    // Every child goes, whoever placed it, so nothing that must outlive a world change may be
    // parented to this node.
    for (engine::Transform* child : transform()->children()) engine::Destroy(child->gameObject());
}

engine::GameObject* LevelEnviornmentManager::Place(const char* name) {
    return gameObject()->CreateChild(name);
}

void LevelEnviornmentManager::SpawnNewHorizon(const EnvironmentLightingSettings& settings) {
    if (!settings.GetHorizonPrefab()) return;
    engine::GameObject* horizon = Place("Horizon");
    AddPrimitiveParts(horizon, *settings.GetHorizonPrefab());
    dustFog = engine::Ref<engine::GameObject>(horizon);
    // Moves the new horizon to the runner at once instead of leaving it at its starting place
    // until the next frame's Update.
    Update();
}

void LevelEnviornmentManager::SpawnNewLighting(const EnvironmentLightingSettings& settings) {
    if (!settings.GetlightingPrefab()) return;
    // The rig copies its lights into the environment in OnEnable, so the batch spans both adding
    // it and assigning them; enabled any earlier, it would write the default lights.
    engine::LifecycleBatch batch;
    engine::GameObject* lighting = Place("WorldLighting");
    lighting->AddComponent<WorldLightingRig>()->lights = *settings.GetlightingPrefab();
    worldLighting = engine::Ref<engine::GameObject>(lighting);
}

void LevelEnviornmentManager::SpawnNewPostprocessing(const EnvironmentLightingSettings& settings) {
    if (!settings.GetPostProcessPrefab()) return;
    engine::LifecycleBatch batch;
    engine::GameObject* grade = Place("Postprocess");
    grade->AddComponent<ColorGradeRig>()->grade = *settings.GetPostProcessPrefab();
    postprocess = engine::Ref<engine::GameObject>(grade);
}

void LevelEnviornmentManager::SpawnNewcurveWorldSettings(const EnvironmentLightingSettings& settings) {
    if (!settings.GetCurveWorldPrefab()) return;
    engine::LifecycleBatch batch;
    engine::GameObject* bend = Place("CurveWorld");
    auto* controller = bend->AddComponent<CurvedWorld_TrevikController>();
    controller->curveValues_X = settings.GetCurveWorldPrefab()->curveValues_X;
    controller->pivot = cameraContainer;
    curveWorldSettings = engine::Ref<engine::GameObject>(bend);
}

void LevelEnviornmentManager::Update() {
    engine::GameObject* horizon = dustFog.get();
    if (!horizon) return;
    // Only z follows the runner: at z 250 the horizon stands at (0, 0, 250). Without an active
    // runner it rests at the origin.
    const bool runnerActive = player && player->gameObject()->activeInHierarchy();
    horizon->transform()->setPosition({0, 0, runnerActive ? player->position().z : 0.0f});
}

void LevelEnviornmentManager::OnDestroy() {
    engine::RenderSettings::ResetEnvironment();
}
