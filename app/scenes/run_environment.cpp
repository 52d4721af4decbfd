/*
 * Creates two scene objects for the run: an environment manager wired to the runner, camera,
 * worlds and level manager, and track scenery whose TravelWithRunner follows the same runner
 * transform.
 */
#include "app/scenes/run_environment.h"

#include "levels/environment/level_environment_manager.h"
#include "levels/environment/themed_scenery_content.h"
#include "levels/environment/travel_with_runner.h"
#include "levels/environment/world_looks.h"
#include "levels/level_content.h"

LevelEnviornmentManager* BuildRunEnvironment(engine::Scene& scene, engine::Transform* runner,
                                             engine::Transform* camera, LevelManager* levels) {
    // Every world's look is read now, so a bad one is reported before it is needed.
    WorldLooks::Shared().ReadAll(StaticLevelContent().allWorldsData);
    engine::LifecycleBatch batch;
    auto* manager = scene.CreateObject("Environment")->AddComponent<LevelEnviornmentManager>();
    manager->player = runner;
    manager->cameraContainer = camera;
    // Points into the shared level content instead of copying it, so the manager sees the same
    // list of worlds that was just read above.
    manager->allWorldData = &StaticLevelContent().allWorldsData;
    manager->manager = levels;

    engine::GameObject* scenery = scene.CreateObject("TrackScenery");
    scenery->AddComponent<TravelWithRunner>()->runner = runner;
    BuildThemedScenery(scenery, "ThemedTrackScenery", ThemedScenery::Shared().track);
    return manager;
}
