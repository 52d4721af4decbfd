#pragma once
// Scene roots that decide which of their scene's objects are visible while the run scene sits
// loaded underneath the title screen.
#include <vector>

#include "foundation/game_event.h"
#include "platform/scene.h"

class SceneManager_Base : public engine::Component {
public:
    std::vector<engine::GameObject*> allObjectsToDisable;
    std::vector<engine::GameObject*> allObjectsToEnable;

    virtual bool CheckConditionToHideScene() { return false; }
    virtual void SetObjectsForTitleScreen();
    virtual void ShowAllObjects();

protected:
    void ActivateBothLists();
};

class SceneManager_Title : public SceneManager_Base {
public:
    void Awake() override;
};

class SceneManager_Runner : public SceneManager_Base {
public:
    GameEvent* GameInitializeEvent = nullptr;
    GameEvent* endTransition = nullptr;
    engine::GameObject* hideObjects = nullptr;
    bool itemsShown = false;

    bool CheckConditionToHideScene() override;
    void Awake() override;
    void Start() override;
    /// Answers the run's start; runs once.
    void ShowAllObjects() override;

private:
    engine::Task HideGame();
    void HideObjects();
};
