#pragma once
// Engine-internal bookkeeping of scenes, live components and pending destruction.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/tasks.h"

namespace engine {

class SceneRuntime {
public:
    static SceneRuntime& Get();

    // Registration of live components, in creation order (the update order).
    void Register(const std::shared_ptr<Component>& c);
    // Lifecycle.
    void Wake(GameObject* obj);  // Awake + OnEnable for an object tree that is active
    void WakeComponent(Component* c);
    void DisableComponent(Component* c);
    void QueueDestroy(GameObject* obj);
    void QueueDestroy(Component* c);
    void FlushDestroyed();             // end of frame
    void DestroyNow(GameObject* obj);  // unload: no deferral
    void Bury(std::unique_ptr<TaskRunner>& tasks);

    // Loop phases.
    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    void RunFixedUpdate();
    void RunBeforeDraw();

    // Lifecycle batching: while > 0, new objects wait and wake together when the batch ends.
    int batchDepth = 0;
    // This list and the start and destroy lists are taken whole each time they are worked
    // through, so they live in object memory: refilling them reuses blocks.
    std::vector<Ref<GameObject>, ObjectAllocator<Ref<GameObject>>> batched;

    // Scenes.
    std::map<std::string, SceneBuilder> builders;
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* active = nullptr;
    std::unique_ptr<Scene> persistent;
    struct Pending {
        enum class Kind { Load, Unload } kind;
        std::string name;
        AsyncOperationPtr op;
        int framesLeft = 1;
    };
    std::vector<Pending, ObjectAllocator<Pending>> pending;
    std::vector<SceneManager::Observer> observers;
    void Notify(const std::string& kind, const std::string& scene);
    Scene* BuildScene(const std::string& name);
    void UnloadScene(Scene* scene);
    void PumpScenes();
    void ResetAll();

    // Raw pointers: destroyed components stay alive in keepAlive until Compact() has taken them
    // off this list, so the per-frame walk needs no reference counting.
    std::vector<Component*> components;
    // For each loop phase, the components not yet known to leave it empty, in creation order: a
    // component drops off a phase's list the first time its default (empty) phase runs, so the
    // walk visits only components that do something there.
    std::vector<Component*> updating, lateUpdating, fixedUpdating, beforeDrawing;
    // Frames have been drawn: the before-draw list is kept from then on (headless never needs it).
    bool drawing = false;
    std::vector<std::shared_ptr<void>> keepAlive;
    size_t liveCount = 0;
    void Compact();
    std::vector<Ref<GameObject>, ObjectAllocator<Ref<GameObject>>> destroyObjects;
    std::vector<Ref<Component>, ObjectAllocator<Ref<Component>>> destroyComponents;
    std::vector<std::weak_ptr<Component>, ObjectAllocator<std::weak_ptr<Component>>> needStart;
    // Task runners of destroyed components, kept until the end of the frame: a task may be the
    // one that unloaded its own scene.
    std::vector<std::unique_ptr<TaskRunner>> graveyard;
};

}  // namespace engine
