/*
 * Runs the life of scenes, objects and components, with the state held in the one SceneRuntime
 * that Get() returns. A registered component stands in the phase lists as a raw pointer; waking it
 * calls Awake and OnEnable and queues it for RunStarts, and the phases call it only once it has
 * started. Destroyed objects stay allocated in keepAlive until Compact has taken their components
 * off those lists. Scenes change at once through LoadScene, or in PumpScenes for the queued
 * asynchronous operations.
 */
#include "engine/scene_runtime.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/tasks.h"

namespace engine {

SceneRuntime& SceneRuntime::Get() {
    static SceneRuntime rt;
    return rt;
}

// Each component enters the update lists whether or not it overrides the phase; ForEachLive drops
// it after the first call that proves idle. The before-draw list is filled only once drawing has
// begun, since RunBeforeDraw starts it from `components`.
void SceneRuntime::Register(const std::shared_ptr<Component>& c) {
    components.push_back(c.get());
    updating.push_back(c.get());
    lateUpdating.push_back(c.get());
    fixedUpdating.push_back(c.get());
    if (drawing) beforeDrawing.push_back(c.get());
    ++liveCount;
}

// Works once per object. An inactive object is marked as awake too, but its components are not
// woken here.
void SceneRuntime::Wake(GameObject* obj) {
    if (obj->awake_) return;
    obj->awake_ = true;
    obj->RefreshHierarchyActive();
    if (!obj->activeInHierarchy()) return;
    // Copy: Awake may add components.
    auto comps = obj->components_;
    for (auto& c : comps)
        if (!c->destroyed()) WakeComponent(c.get());
}

void SceneRuntime::WakeComponent(Component* c) {
    if (c->destroyed_ || !c->owner_ || !c->owner_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Everything is tested again because Awake may have disabled or destroyed the component or
    // deactivated its object. The flag is set before OnEnable so that a nested call cannot enable
    // it twice.
    if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && c->owner_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
        // A weak reference, so a component freed before RunStarts is simply passed over. One that
        // is disabled and enabled again before its Start may be queued twice; RunStarts checks
        // `started_` for that.
        if (!c->started_) needStart.push_back(c->weak_from_this());
    }
}

// OnDisable is called only to match an earlier OnEnable, so a component that was never enabled
// gets neither.
void SceneRuntime::DisableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->OnDisable();
}

void SceneRuntime::QueueDestroy(GameObject* obj) {
    if (obj->destroyQueued_ || obj->destroyed_) return;
    obj->destroyQueued_ = true;
    destroyObjects.emplace_back(obj);
}

void SceneRuntime::QueueDestroy(Component* c) {
    if (c->destroyed_) return;
    destroyComponents.emplace_back(c);
}

// The runner is stopped now but freed only when FlushDestroyed empties the graveyard, so a task
// that brings about its own component's destruction does not lose its runner while still running.
void SceneRuntime::Bury(std::unique_ptr<TaskRunner>& tasks) {
    if (!tasks) return;
    tasks->StopAll();
    graveyard.push_back(std::move(tasks));
}

namespace {
// Both callbacks run before the callers set `destroyed_`, so the component still counts as live
// inside them.
void KillComponent(Component* c) {
    if (c->destroyed()) return;
    auto& rt = SceneRuntime::Get();
    rt.DisableComponent(c);
    c->OnDestroy();
}
}  // namespace

void SceneRuntime::DestroyNow(GameObject* obj) {
    if (obj->destroyed_) return;
    // Children first, like a tree teardown.
    auto children = obj->transform_.children();
    for (auto* child : children) DestroyNow(child->gameObject());
    for (auto& c : obj->components_) {
        if (c->destroyed_) continue;
        // A component that never had its Awake gets no OnDestroy either.
        if (c->awoken_) KillComponent(c.get());
        c->destroyed_ = true;
        Bury(c->tasks_);
        --liveCount;
    }
    obj->destroyed_ = true;
    if (auto* p = obj->transform_.parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &obj->transform_), sib.end());
        obj->transform_.parent_ = nullptr;
    }
    // The object leaves its scene at once, but keepAlive takes a share of it first: the phase
    // lists still hold raw pointers to its components, and a walk over them may be under way.
    auto& list = obj->scene_->objects_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == obj; });
    if (it != list.end()) {
        keepAlive.push_back(*it);  // freed once off every list
        list.erase(it);
    }
}

void SceneRuntime::FlushDestroyed() {
    // Repeats until both queues stay empty, because an OnDestroy may queue more. Each queue is
    // moved out before it is walked, so such additions do not change the list being read.
    while (!destroyComponents.empty() || !destroyObjects.empty()) {
        auto comps = std::move(destroyComponents);
        destroyComponents.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            if (c->awoken_) KillComponent(c);
            c->destroyed_ = true;
            Bury(c->tasks_);
            --liveCount;
            auto& owned = c->owner_->components_;
            auto it = std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == c; });
            if (it != owned.end()) {
                keepAlive.push_back(*it);
                owned.erase(it);
                c->owner_->ForgetLookups();
            }
        }
        auto objs = std::move(destroyObjects);
        destroyObjects.clear();
        for (auto& r : objs)
            if (auto* o = r.get()) DestroyNow(o);
    }
    graveyard.clear();
    Compact();
}

// The order matters: the lists are filtered by asking each component whether it is destroyed, so
// the memory may be released only afterwards. With keepAlive empty there is nothing to release and
// the filtering is skipped.
void SceneRuntime::Compact() {
    if (keepAlive.empty()) return;
    const auto dropDestroyed = [](std::vector<Component*>& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [](Component* c) { return c->destroyed(); }),
                   list.end());
    };
    dropDestroyed(components);
    dropDestroyed(updating);
    dropDestroyed(lateUpdating);
    dropDestroyed(fixedUpdating);
    dropDestroyed(beforeDrawing);
    keepAlive.clear();
}

void SceneRuntime::RunStarts() {
    if (needStart.empty()) return;
    // Moved out first, so a component enabled by another's Start waits for the next call.
    auto list = std::move(needStart);
    needStart.clear();
    for (auto& w : list) {
        auto c = w.lock();
        if (!c || c->started_ || c->destroyed_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again by its next OnEnable
        c->started_ = true;
        c->Start();
    }
}

// Calls `f` on the started, active components and closes the gaps in the same pass. With four
// entries of which the second has nothing to do, `kept` ends at 3 and one slot is erased; entries
// added meanwhile move down behind the rest. Indexes are used because `f` may add components and
// so reallocate the vector. Nothing may erase from the list during the walk, which is why
// destroyed components stay on it until Compact.
template <class F>
static void ForEachLive(std::vector<Component*>& comps, uint8_t skipBit, F&& f) {
    const size_t n = comps.size();  // components added during the walk wait for the next one
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        Component* c = comps[i];
        if (!c->skipsPhase(skipBit) && c->started() && c->isActiveAndEnabled()) f(c);
        // The phase's default marks the component as having nothing to do here, for good.
        if (!c->skipsPhase(skipBit)) comps[kept++] = c;
    }
    comps.erase(comps.begin() + static_cast<std::ptrdiff_t>(kept),
                comps.begin() + static_cast<std::ptrdiff_t>(n));
}

void SceneRuntime::RunUpdate() {
    ForEachLive(updating, Component::kNoUpdate, [](Component* c) { c->Update(); });
}
void SceneRuntime::RunLateUpdate() {
    ForEachLive(lateUpdating, Component::kNoLateUpdate, [](Component* c) { c->LateUpdate(); });
}
void SceneRuntime::RunFixedUpdate() {
    ForEachLive(fixedUpdating, Component::kNoFixedUpdate, [](Component* c) { c->FixedUpdate(); });
}
void SceneRuntime::RunBeforeDraw() {
    if (!drawing) {
        // The first drawn frame: every live component may have something to show.
        drawing = true;
        beforeDrawing.assign(components.begin(), components.end());
    }
    ForEachLive(beforeDrawing, Component::kNoBeforeDraw, [](Component* c) { c->BeforeDraw(); });
}

// ---- Scenes ------------------------------------------------------------------------------------

void SceneRuntime::Notify(const std::string& kind, const std::string& scene) {
    // A copy, so an observer may add another one, which then hears from the next notice on.
    auto obs = observers;
    for (auto& o : obs) o(kind, scene);
}

Scene* SceneRuntime::BuildScene(const std::string& name) {
    auto it = builders.find(name);
    if (it == builders.end()) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings.");
        return nullptr;
    }
    scenes.push_back(std::make_unique<Scene>(name));
    Scene* scene = scenes.back().get();
    scene->loaded_ = true;
    if (!active) active = scene;
    // Observers are told while the scene is still empty; the builder fills it afterwards.
    Notify("load", name);
    {
        LifecycleBatch batch;
        it->second(*scene);
    }
    return scene;
}

void SceneRuntime::UnloadScene(Scene* scene) {
    const std::string name = scene->name();
    // Copied because DestroyNow erases from the scene's own list. Only roots are destroyed here,
    // as each takes its children with it.
    auto objs = scene->objects_;
    for (auto& o : objs)
        if (!o->transform_.parent_) DestroyNow(o.get());
    scene->loaded_ = false;
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](auto& p) { return p.get() == scene; });
    // Keeps the scene allocated until the function returns, although it is already off the list
    // when the observers are told.
    std::unique_ptr<Scene> keep;
    if (it != scenes.end()) {
        keep = std::move(*it);
        scenes.erase(it);
    }
    if (active == scene) {
        // The scene loaded longest ago takes over, if one is left.
        active = scenes.empty() ? nullptr : scenes.front().get();
        if (active) Notify("activate", active->name());
    }
    Notify("unload", name);
}

void SceneRuntime::PumpScenes() {
    if (pending.empty()) return;
    // Unloading destroys objects right here and not through the queue, so the phase lists are
    // compacted on leaving, whichever way the function is left.
    struct CompactAfter {
        SceneRuntime& rt;
        ~CompactAfter() { rt.Compact(); }
    } compactAfter{*this};
    // Operations queued by a builder or callback go to the fresh `pending` list and wait for the
    // next pump.
    auto list = std::move(pending);
    pending.clear();
    for (auto& p : list) {
        // An operation queued with framesLeft 1 runs in the first pump that sees it; one with 2
        // would be put back once.
        if (--p.framesLeft > 0) {
            pending.push_back(std::move(p));
            continue;
        }
        if (p.kind == Pending::Kind::Load) {
            Scene* s = BuildScene(p.name);
            p.op->failed = (s == nullptr);
        } else {
            Scene* s = SceneManager::GetSceneByName(p.name);
            if (s) {
                UnloadScene(s);
            } else {
                p.op->failed = true;
                Log::Warning("Scene to unload is not loaded: " + p.name);
            }
        }
        // A failed operation is done as well, so callers must look at `failed`. The fields are set
        // before the callbacks run, so these see the final state.
        p.op->isDone = true;
        p.op->progress = 1;
        auto cbs = std::move(p.op->completed);
        for (auto& cb : cbs) cb();
    }
}

// Builders, observers and the persistent scene itself are kept; only the persistent scene's
// objects go. Clearing `drawing` makes the next RunBeforeDraw gather its list anew.
void SceneRuntime::ResetAll() {
    while (!scenes.empty()) UnloadScene(scenes.back().get());
    if (persistent) {
        auto objs = persistent->objects_;
        for (auto& o : objs)
            if (!o->transform_.parent_) DestroyNow(o.get());
    }
    FlushDestroyed();
    pending.clear();
    needStart.clear();
    Compact();
    components.clear();
    updating.clear();
    lateUpdating.clear();
    fixedUpdating.clear();
    beforeDrawing.clear();
    drawing = false;
    liveCount = 0;
    active = nullptr;
}

// ---- SceneManager ------------------------------------------------------------------------------

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    SceneRuntime::Get().builders[name] = std::move(builder);
}
bool SceneManager::IsRegistered(const std::string& name) {
    return SceneRuntime::Get().builders.count(name) != 0;
}

bool SceneManager::LoadScene(const std::string& name) {
    auto& rt = SceneRuntime::Get();
    // Checked before anything is unloaded, so an unknown name leaves the current scenes as they
    // are.
    if (!rt.builders.count(name)) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings.");
        return false;
    }
    while (!rt.scenes.empty()) rt.UnloadScene(rt.scenes.back().get());
    rt.active = nullptr;
    Scene* s = rt.BuildScene(name);
    if (s) {
        rt.active = s;
        rt.Notify("activate", name);
    }
    return s != nullptr;
}

// Adds a scene beside those already loaded. The name is not checked here; an unknown one shows as
// `failed` on the operation after PumpScenes has handled it.
AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::allocate_shared<AsyncOperation>(ObjectAllocator<AsyncOperation>{});
    SceneRuntime::Get().pending.push_back({SceneRuntime::Pending::Kind::Load, name, op, 1});
    return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::allocate_shared<AsyncOperation>(ObjectAllocator<AsyncOperation>{});
    SceneRuntime::Get().pending.push_back({SceneRuntime::Pending::Kind::Unload, name, op, 1});
    return op;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : SceneRuntime::Get().scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetActiveScene() {
    return SceneRuntime::Get().active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded()) return false;
    auto& rt = SceneRuntime::Get();
    rt.active = scene;
    rt.Notify("activate", scene->name());
    return true;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    LoadedScenes(out);
    return out;
}

void SceneManager::LoadedScenes(std::vector<Scene*>& out) {
    out.clear();
    for (auto& s : SceneRuntime::Get().scenes) out.push_back(s.get());
}

// Made on first use and kept outside `scenes`, so LoadScene does not unload it, and LoadedScenes
// and GetSceneByName do not find it.
Scene& SceneManager::Persistent() {
    auto& rt = SceneRuntime::Get();
    if (!rt.persistent) {
        rt.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        rt.persistent->loaded_ = true;
    }
    return *rt.persistent;
}

void SceneManager::AddObserver(Observer o) {
    SceneRuntime::Get().observers.push_back(std::move(o));
}

}  // namespace engine
