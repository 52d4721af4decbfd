/*
 * Registers each scene's builder under two names, the one from GetSceneName and the same with
 * `_Optimized` appended, so that a load by either name runs the same builder.
 */
#include "app/game_scenes.h"
#include "app/scenes/game_scene_builders.h"

void RegisterGameScenes() {
    const std::pair<GameScenes, engine::SceneBuilder> builders[] = {
        {GameScenes::InitialScene, BuildInitialScene},
        {GameScenes::TitleScene, BuildTitleScene},
        {GameScenes::RunnerGameScene, BuildRunScene},
        {GameScenes::CollectionScene, BuildCollectionScene},
    };
    for (const auto& [id, build] : builders) {
        const std::string name = StaticSceneManager::GetSceneName(id);
        engine::SceneManager::Register(name, build);
        engine::SceneManager::Register(name + "_Optimized", build);
    }
}
