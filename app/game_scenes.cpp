/*
 * Maps scene identifiers to engine scene names and sends load, unload and activation requests
 * through that map. Loads and unloads tell the listeners first and look the name up afterwards.
 * Launch flags, listener lists, names and roots are all static state shared by the whole process,
 * so they outlive any scene until Reset. A name suffix has to be added before the load it should
 * affect.
 */
#include "app/game_scenes.h"

#include "foundation/logger.h"

bool StaticSceneManager::launchedInInt = false;
bool StaticSceneManager::launchedInTitle = false;
bool StaticSceneManager::launchedInGame = false;
std::vector<std::function<void(GameScenes)>> StaticSceneManager::OnSceneLoaded;
std::vector<std::function<void(GameScenes)>> StaticSceneManager::OnSceneUnloaded;

namespace {
std::map<GameScenes, engine::Ref<engine::GameObject>>& Roots() {
    static std::map<GameScenes, engine::Ref<engine::GameObject>> r;
    return r;
}
// Returned by value, so Reset can restore the plain names after suffixes have changed the live
// map.
std::map<GameScenes, std::string> DefaultNames() {
    return {{GameScenes::RunnerGameScene, "Game"},
            {GameScenes::InitialScene, "Initial"},
            {GameScenes::TitleScene, "Title"},
            {GameScenes::CollectionScene, "CollectionScene"}};
}
void Notify(std::vector<std::function<void(GameScenes)>>& list, GameScenes s) {
    // Iterating over a copy lets a listener add or remove listeners during the call; the change
    // counts from the next notification.
    auto copy = list;
    for (auto& f : copy) f(s);
}
}  // namespace

std::map<GameScenes, std::string>& StaticSceneManager::allSceneIDs() {
    static std::map<GameScenes, std::string> ids = DefaultNames();
    return ids;
}

std::string StaticSceneManager::GetSceneName(GameScenes scene) {
    auto it = allSceneIDs().find(scene);
    if (it == allSceneIDs().end()) {
        Logger::LogError("No scene is registered for " + std::to_string(static_cast<int>(scene)));
        return "";
    }
    return it->second;
}

engine::AsyncOperationPtr StaticSceneManager::LoadScene(GameScenes name, bool additive) {
    // Listeners run even when the scene turns out to be unregistered; the engine is then asked for
    // "".
    Notify(OnSceneLoaded, name);
    const std::string sceneName = GetSceneName(name);
    if (additive) return engine::SceneManager::LoadSceneAsync(sceneName);
    engine::SceneManager::LoadScene(sceneName);
    return nullptr;
}

engine::AsyncOperationPtr StaticSceneManager::UnLoadScene(GameScenes name) {
    Notify(OnSceneUnloaded, name);
    return engine::SceneManager::UnloadSceneAsync(GetSceneName(name));
}

void StaticSceneManager::SetActiveScene(GameScenes scene) {
    const std::string n = GetSceneName(scene);
    if (auto* s = engine::SceneManager::GetSceneByName(n)) {
        engine::SceneManager::SetActiveScene(s);
    } else {
        Logger::LogError("Cannot activate scene " + n + ": it is not loaded");
    }
}

void StaticSceneManager::AddScenePostFix(GameScenes scene, const std::string& postFix) {
    auto it = allSceneIDs().find(scene);
    if (it == allSceneIDs().end()) return;
    // The suffix accumulates: "Title" with "Optimized" becomes "Title_Optimized", and a second
    // call would give "Title_Optimized_Optimized".
    it->second = it->second + "_" + postFix;
}

void StaticSceneManager::AssignSceneRoot(GameScenes scene, engine::GameObject* root) {
    Roots()[scene] = engine::Ref<engine::GameObject>(root);
}

engine::GameObject* StaticSceneManager::GetSceneRoot(GameScenes scene) {
    auto it = Roots().find(scene);
    // Null means that no root was assigned since the start or the last Reset.
    return it == Roots().end() ? nullptr : it->second.get();
}

void StaticSceneManager::Reset() {
    launchedInInt = launchedInTitle = launchedInGame = false;
    OnSceneLoaded.clear();
    OnSceneUnloaded.clear();
    allSceneIDs() = DefaultNames();
    Roots().clear();
}
