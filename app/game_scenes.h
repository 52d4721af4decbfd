#pragma once
// The game's scenes and their registry: names used for every engine request, the flags that say
// where the program is in its flow, and each loaded scene's root.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene.h"

enum class GameScenes : int32_t {
    RunnerGameScene = 0,
    InitialScene = 1,
    TitleScene = 2,
    SlideTransition = 3,  // never registered, never loaded
    CollectionScene = 4,
};

class StaticSceneManager {
public:
    static bool launchedInInt;
    static bool launchedInTitle;
    static bool launchedInGame;

    /// Raised just before a load or an unload is requested.
    static std::vector<std::function<void(GameScenes)>> OnSceneLoaded;
    static std::vector<std::function<void(GameScenes)>> OnSceneUnloaded;

    static std::map<GameScenes, std::string>& allSceneIDs();

    /// Additive: an asynchronous load returned as the pending operation; otherwise a single load.
    static engine::AsyncOperationPtr LoadScene(GameScenes name, bool additive);
    static engine::AsyncOperationPtr UnLoadScene(GameScenes name);
    static void SetActiveScene(GameScenes scene);
    /// The registered name; an unregistered scene logs and gives "".
    static std::string GetSceneName(GameScenes scene);
    static void AddScenePostFix(GameScenes scene, const std::string& postFix);
    static void AssignSceneRoot(GameScenes scene, engine::GameObject* root);
    static engine::GameObject* GetSceneRoot(GameScenes scene);
    /// Back to the start state (tests).
    static void Reset();
};
