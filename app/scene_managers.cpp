/*
 * Switches scene objects between a title arrangement and a fully shown one. For the run scene
 * launchedInTitle decides: when set, Awake applies the title arrangement and starts a delayed
 * hide, and ShowAllObjects later undoes both and raises GameInitializeEvent. When it is clear,
 * Awake raises endTransition and Start raises GameInitializeEvent.
 */
#include "app/scene_managers.h"

#include "app/game_scenes.h"

void SceneManager_Base::ActivateBothLists() {
    for (auto* o : allObjectsToDisable)
        if (o) o->SetActive(true);
    for (auto* o : allObjectsToEnable)
        if (o) o->SetActive(true);
}

void SceneManager_Base::SetObjectsForTitleScreen() {
    for (auto* o : allObjectsToDisable)
        if (o) o->SetActive(false);
    // Enabling comes second, so an object in both lists ends up active.
    for (auto* o : allObjectsToEnable)
        if (o) o->SetActive(true);
}

void SceneManager_Base::ShowAllObjects() {
    ActivateBothLists();
}

void SceneManager_Title::Awake() {
    if (CheckConditionToHideScene()) SetObjectsForTitleScreen();
    StaticSceneManager::AssignSceneRoot(GameScenes::TitleScene, gameObject());
}

bool SceneManager_Runner::CheckConditionToHideScene() {
    return StaticSceneManager::launchedInTitle;
}

void SceneManager_Runner::Awake() {
    const bool hide = CheckConditionToHideScene();
    if (hide) SetObjectsForTitleScreen();
    // Set whether or not the scene hides; it records only that the run scene has awoken.
    StaticSceneManager::launchedInGame = true;
    StaticSceneManager::AssignSceneRoot(GameScenes::RunnerGameScene, gameObject());
    if (hide) {
        tasks().Start(HideGame());
    } else if (endTransition) {
        endTransition->Raise();
    }
}

void SceneManager_Runner::Start() {
    // Opened directly, without the title: the run begins at once.
    if (!CheckConditionToHideScene() && GameInitializeEvent) GameInitializeEvent->Raise();
}

engine::Task SceneManager_Runner::HideGame() {
    co_await engine::WaitSeconds(1.0);
    // The run may already have been shown within that second; hiding now would blank it.
    if (!itemsShown) HideObjects();
}

void SceneManager_Runner::HideObjects() {
    if (hideObjects) hideObjects->SetActive(false);
}

void SceneManager_Runner::ShowAllObjects() {
    if (itemsShown) return;
    // Set before anything else, so a repeated call cannot raise the event again and a waiting
    // HideGame leaves the objects visible.
    itemsShown = true;
    ActivateBothLists();
    if (hideObjects) hideObjects->SetActive(true);
    StaticSceneManager::launchedInTitle = false;
    StaticSceneManager::launchedInInt = false;
    if (GameInitializeEvent) GameInitializeEvent->Raise();
}
