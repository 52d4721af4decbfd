#pragma once
// Shared records through which pieces placed during a run reach the run scene's runner and game
// camera: an assigner on each registers its object when it comes to life.
#include "platform/scene.h"

struct SceneObjectTracker {
    /// The object registered last (weak: it goes with its scene).
    engine::Ref<engine::GameObject> sceneObject;
};

class SceneObjectAssigner : public engine::Component {
public:
    SceneObjectTracker* trackedObject = nullptr;
    void Awake() override {
        if (trackedObject) trackedObject->sceneObject = engine::Ref<engine::GameObject>(gameObject());
    }
};
