#pragma once
// The look of the run: when a world becomes the current one, its look settings are loaded and
// applied (fog and sky to the frame's environment; the far scenery, lights, colour grade and
// track bend placed as set-ups under this node). The far scenery travels with the runner.
//
// Bindings: the run's start -> SetupManager (which then follows the level manager's
// OnNewWorldSpawned).
#include <functional>
#include <memory>
#include <string>

#include "foundation/content_reader.h"
#include "levels/all_worlds_data.h"
#include "levels/environment/environment_lighting_settings.h"
#include "platform/scene.h"

class LevelManager;

class LevelEnviornmnetManagerBase : public engine::Component {
public:
    engine::Transform* player = nullptr;
    const SO_AllWorldsData* allWorldData = nullptr;
    /// The node holding the game camera: the bend grows from it.
    engine::Transform* cameraContainer = nullptr;
    engine::Ref<engine::GameObject> dustFog;
    engine::Ref<engine::GameObject> postprocess;
    engine::Ref<engine::GameObject> worldLighting;
    engine::Ref<engine::GameObject> curveWorldSettings;

    virtual void DestroyAllSettings() {}
    virtual void SpawnNewHorizon(const EnvironmentLightingSettings&) {}
    virtual void SpawnNewPostprocessing(const EnvironmentLightingSettings&) {}
    virtual void SpawnNewLighting(const EnvironmentLightingSettings&) {}
    virtual void SpawnNewcurveWorldSettings(const EnvironmentLightingSettings&) {}
};

class LevelEnviornmentManager : public LevelEnviornmnetManagerBase {
public:
    LevelManager* manager = nullptr;
    /// Reads a world's look from its path (the game's looks, read once, unless a test gives
    /// others); null when it does not load.
    using LookLoader = std::function<std::shared_ptr<const EnvironmentLightingSettings>(
        const std::string& path, ContentProblems& problems)>;
    LookLoader loadLook;

    /// Applies the active level's world (if there is one) and follows every later world change.
    void SetupManager();
    /// A world became the current one.
    void NewWorldSpawned(const SO_WorldDataTypes* worldType);

    void DestroyAllSettings() override;
    void SpawnNewHorizon(const EnvironmentLightingSettings& settings) override;
    void SpawnNewPostprocessing(const EnvironmentLightingSettings& settings) override;
    void SpawnNewLighting(const EnvironmentLightingSettings& settings) override;
    void SpawnNewcurveWorldSettings(const EnvironmentLightingSettings& settings) override;

    void Update() override;
    /// The run scene goes: the next scene starts from the plain look.
    void OnDestroy() override;

    /// The world whose look is on, and its settings (null before the first).
    const SO_WorldDataTypes* currentWorld = nullptr;
    std::shared_ptr<const EnvironmentLightingSettings> currentSettings;

private:
    engine::Task DelayedLoading(const SO_WorldDataTypes* worldType);
    void ApplyRenderSettings(const EnvironmentLightingSettings& settings);
    engine::GameObject* Place(const char* name);
    engine::TaskHandle loading_;
    bool subscribed_ = false;
};
