/*
 * Keeps the object tree and its activity: which objects count as active, when their components
 * wake or stop, and how objects are created, cloned, moved and destroyed. A change of active state
 * runs down the tree from parent to child, and SceneRuntime is told to wake or disable the
 * components. Creation inside a LifecycleBatch is held back until the outermost batch ends, so a
 * cloned tree is complete before any part of it wakes. Destruction is only queued here.
 */
#include <algorithm>

#include "engine/scene_runtime.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/tasks.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene)
    : transform_(this), name_(std::move(name)), scene_(scene) {}
GameObject::~GameObject() = default;

// Reads the parent's stored flag rather than walking up the tree, so the parent must be refreshed
// before its children.
void GameObject::RefreshHierarchyActive() {
    const Transform* p = transform_.parent();
    activeInHierarchy_ = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
}

// The caller passes the state from before the change, because the refresh overwrites it.
// Components are touched only when the effective state really flips.
void GameObject::PropagateActive(bool wasActive) {
    RefreshHierarchyActive();
    const bool now = activeInHierarchy_;
    // An object still waiting in a batch has its flags updated, but none of its components are
    // woken or disabled.
    if (awake_ && now != wasActive) {
        auto& rt = SceneRuntime::Get();
        for (auto& c : components_) {
            if (c->destroyed()) continue;
            if (now) {
                rt.WakeComponent(c.get());
            } else {
                rt.DisableComponent(c.get());
                // Deactivating an object stops the tasks its components run.
                if (c->tasks_) c->tasks_->StopAll();
            }
        }
    }
    for (auto* child : transform_.children()) {
        // Read before the recursive call, whose first step overwrites this flag.
        const bool childWas = child->gameObject()->activeInHierarchy_;
        child->gameObject()->PropagateActive(childWas);
    }
}

void GameObject::SetActive(bool active) {
    // Compares the object's own flag, not the effective one. Under an inactive parent,
    // SetActive(true) is stored but wakes nothing, since the effective state stays false.
    if (active == activeSelf_) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    PropagateActive(was);
}

void GameObject::AttachComponent(std::shared_ptr<Component> c) {
    c->owner_ = this;
    components_.push_back(c);
    ForgetLookups();
    auto& rt = SceneRuntime::Get();
    rt.Register(c);
    // Otherwise the component waits for the batch to end or for the object to become active.
    if (awake_ && activeInHierarchy_) rt.WakeComponent(c.get());
}

GameObject* GameObject::CreateChild(const std::string& childName) {
    GameObject* child = scene_->CreateObject(childName);
    child->transform()->SetParent(&transform_, false);
    return child;
}

void GameObject::MoveToScene(Scene* target) {
    if (target == scene_) return;
    auto& from = scene_->objects_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    if (it != from.end()) {
        // The target takes its own shared pointer before the old one is erased, so the object is
        // never without an owner.
        target->objects_.push_back(*it);
        from.erase(it);
    }
    scene_ = target;
    for (auto* child : transform_.children()) child->gameObject()->MoveToScene(target);
}

GameObject* CreateObject(const std::string& name) {
    Scene* s = SceneManager::GetActiveScene();
    if (!s) s = &SceneManager::Persistent();
    return s->CreateObject(name);
}

void Destroy(GameObject* obj) {
    if (obj) SceneRuntime::Get().QueueDestroy(obj);
}
void Destroy(Component* c) {
    if (c) SceneRuntime::Get().QueueDestroy(c);
}

// Moves the whole tree: for a nested object, its root and all that hangs below the root go along.
void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    Transform* root = obj->transform()->root();
    root->gameObject()->MoveToScene(&SceneManager::Persistent());
}

namespace {
// Each recursion opens its own batch inside the caller's, so nothing wakes until the outermost one
// closes. Components that are not Cloneable are left out of the copy.
GameObject* CloneTree(const GameObject* src, Scene* scene, Transform* parent) {
    LifecycleBatch batch;
    GameObject* copy = scene->CreateObject(src->name());
    copy->layer = src->layer;
    copy->tag = src->tag;
    if (parent) copy->transform()->SetParent(parent, false);
    copy->transform()->setLocalPosition(src->transform()->localPosition());
    copy->transform()->setLocalRotation(src->transform()->localRotation());
    copy->transform()->setLocalScale(src->transform()->localScale());
    for (auto& c : src->components()) {
        if (c->destroyed()) continue;
        if (auto* cl = dynamic_cast<const Cloneable*>(c.get())) {
            auto nc = cl->CloneComponent();
            // Set before attaching: with no owner yet, setEnabled stores the flag and notifies
            // nobody.
            nc->setEnabled(c->enabled());
            copy->AttachComponent(std::move(nc));
        }
    }
    for (auto* child : src->transform()->children()) CloneTree(child->gameObject(), scene, copy->transform());
    // Comes while the batch is still open, so the copy of an inactive object is already inactive
    // when the batch wakes it.
    copy->SetActive(src->activeSelf());
    return copy;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
    if (!scene) scene = &SceneManager::Persistent();
    return CloneTree(original, scene, parent);
}

// ---- Component ---------------------------------------------------------------------------------

Component::~Component() = default;

void Component::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    // In these cases only the flag changes.
    if (!owner_ || !owner_->awake_ || !owner_->activeInHierarchy()) return;
    auto& rt = SceneRuntime::Get();
    if (e) {
        rt.WakeComponent(this);
    } else {
        rt.DisableComponent(this);
    }
}

TaskRunner& Component::tasks() {
    if (!tasks_) tasks_ = std::make_unique<TaskRunner>();
    return *tasks_;
}

// ---- Scene -------------------------------------------------------------------------------------

Scene::~Scene() = default;

GameObject* Scene::CreateObject(const std::string& objName) {
    auto obj = std::allocate_shared<GameObject>(ObjectAllocator<GameObject>{}, objName, this);
    objects_.push_back(obj);
    auto& rt = SceneRuntime::Get();
    // Outside a batch the object is awake at once, and a component attached to it wakes
    // immediately if the object is active.
    if (rt.batchDepth > 0) {
        rt.batched.emplace_back(obj);
    } else {
        obj->awake_ = true;
    }
    return obj.get();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed() && !o->transform()->parent()) out.push_back(o.get());
    return out;
}

// Returns the first match in the order the scene holds its objects, inactive and nested ones
// included.
GameObject* Scene::Find(const std::string& objName) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->name() == objName) return o.get();
    return nullptr;
}

LifecycleBatch::LifecycleBatch() {
    ++SceneRuntime::Get().batchDepth;
}
LifecycleBatch::~LifecycleBatch() {
    auto& rt = SceneRuntime::Get();
    if (--rt.batchDepth > 0) return;
    // Moved out before waking, because a component that wakes may open a batch of its own and fill
    // rt.batched again.
    auto objs = std::move(rt.batched);
    rt.batched.clear();
    for (auto& r : objs)
        if (auto* o = r.get()) rt.Wake(o);
}

}  // namespace engine
