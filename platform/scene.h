#pragma once
// Objects, components and scenes: the engine's object model.
//
// A GameObject has a transform (position, rotation, scale - negative scale mirrors - parent and
// children), an active flag and components. Components get the lifecycle calls below from the
// engine. Objects belong to a scene, or to the persistent set that survives scene changes.
// Destruction is deferred to the end of the frame, so pointers held during a frame stay valid;
// keep a `Ref<T>` to hold on to something across frames.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/math.h"
#include "platform/object_memory.h"
#include "platform/tasks.h"

namespace engine {

class GameObject;
class Component;
class Scene;
class Collider;
struct Collision;

/// A weak handle: empty once the object or component is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : ptr_(p), raw_(p.get()) {}
    Ref(T* p);
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), raw_(other.raw_) {}

    // The engine runs on one thread, so a handle that has not expired can hand out its pointer
    // without taking a share of it.
    T* get() const { return raw_ && !ptr_.expired() && IsAlive(raw_) ? raw_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    void reset() {
        ptr_.reset();
        raw_ = nullptr;
    }

private:
    template <class>
    friend class Ref;
    static bool IsAlive(const T* p);
    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr;
};

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const { return Vec3((worldDirty_ ? WorldMatrix() : worldCache_)[3]); }
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const;
    void setEulerAngles(const Vec3& degrees);
    /// World scale, the product of the scales up the chain (sign included).
    Vec3 lossyScale() const;

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 forward() const { return TransformDirection(kForward); }
    Vec3 up() const { return TransformDirection(kUp); }
    Vec3 right() const { return TransformDirection(kRight); }

    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    using Children = std::vector<Transform*, ObjectAllocator<Transform*>>;
    const Children& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    Transform* Find(const std::string& childName) const;
    Transform* root();

    GameObject* gameObject() const { return owner_; }
    /// Bumped whenever this transform or an ancestor moves (cheap change test for colliders).
    uint64_t version() const { return version_; }

private:
    friend class GameObject;
    friend class SceneRuntime;
    friend class ObjectLayer;
    friend struct PhysicsAccess;
    void MarkDirty();
    /// Something the physics world reads from this object changed: its colliders wait for the
    /// world's next look.
    void ColliderStateChanged();
    uint64_t version_ = 1;
    mutable bool worldDirty_ = true;  // near the top: every position read tests it
    // The colliders registered on this object (a list through the colliders), and its place + 1
    // in the physics world's list of objects to re-read (0: not listed).
    Collider* colliders_ = nullptr;
    uint32_t physicsQueueSlot_ = 0;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    Children children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    const Mat4& WorldMatrix() const;  // the cached local-to-world matrix, rebuilt when dirty
    mutable Mat4 worldCache_{1.0f};
};

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component();

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions mark themselves, so the loop stops calling components that have none.
    virtual void Update() { skip_ |= kNoUpdate; }
    virtual void LateUpdate() { skip_ |= kNoLateUpdate; }
    virtual void FixedUpdate() { skip_ |= kNoFixedUpdate; }
    /// Only on frames that are drawn, after LateUpdate and before the frame is collected: motion
    /// that nothing but the picture shows (a spinning coin) goes here and costs nothing headless.
    virtual void BeforeDraw() { skip_ |= kNoBeforeDraw; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    /// The component is enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool destroyed() const { return destroyed_; }
    bool started() const { return started_; }
    /// Engine side: phases this component has no code for.
    static constexpr uint8_t kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4, kNoBeforeDraw = 8;
    bool skipsPhase(uint8_t phase) const { return (skip_ & phase) != 0; }

    template <class T>
    T* GetComponent() const;

    /// Frame-driven tasks owned by this component (see platform/tasks.h); stopped on destroy.
    TaskRunner& tasks();

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class SceneRuntime;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool destroyed_ = false;
    uint8_t skip_ = 0;
    std::unique_ptr<TaskRunner> tasks_;
};

/// An object's layer (0-31), which physics masks and the game's probes read. It reads and assigns
/// as an int; an assignment that changes it reaches the object's colliders in the physics world.
class ObjectLayer {
public:
    explicit ObjectLayer(Transform* transform) : transform_(transform) {}
    ObjectLayer(const ObjectLayer&) = delete;
    ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value_; }
    ObjectLayer& operator=(int layer) {
        if (layer != value_) {
            value_ = layer;
            transform_->ColliderStateChanged();
        }
        return *this;
    }
    operator int() const { return value_; }

private:
    int value_ = 0;
    Transform* transform_;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(std::string name, Scene* scene);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }

    /// Tag and layer are free for the game to use (layers also drive physics masks).
    std::string tag;
    ObjectLayer layer{&transform_};

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::allocate_shared<T>(ObjectAllocator<T>{}, std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    /// The first live component that is a T, or null.
    template <class T>
    T* GetComponent() const {
        const void* key = TypeKey<T>();
        for (const Lookup& l : lookups_)
            if (l.type == key && (!l.component || !l.component->destroyed())) return static_cast<T*>(l.found);
        T* found = nullptr;
        Component* component = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) {
                found = t;
                component = c.get();
                break;
            }
        lookups_[nextLookup_] = {key, component, found};
        nextLookup_ = static_cast<uint8_t>((nextLookup_ + 1) % lookups_.size());
        return found;
    }
    template <class T>
    T* GetComponentInChildren() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const;
    using Components = std::vector<std::shared_ptr<Component>, ObjectAllocator<std::shared_ptr<Component>>>;
    const Components& components() const { return components_; }

    /// Add an already created component (Instantiate uses this for copies).
    void AttachComponent(std::shared_ptr<Component> c);

    /// Create a child object in the same scene.
    GameObject* CreateChild(const std::string& childName);

private:
    friend class Scene;
    friend class SceneRuntime;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);
    void PropagateActive(bool wasActive);
    void MoveToScene(Scene* target);
    void RefreshHierarchyActive();
    void ForgetLookups() { lookups_ = {}; }
    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    Transform transform_;
    std::string name_;
    Scene* scene_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    bool awake_ = false;  // lifecycle started (outside a batch, at creation)
    Components components_;
    // The last lookups by type, kept until the component list changes: collectors and sensors ask
    // the same objects for the same component every frame, and a failing dynamic_cast is costly.
    // A found component that has since been destroyed sends the lookup back to the list.
    struct Lookup {
        const void* type = nullptr;
        Component* component = nullptr;
        void* found = nullptr;
    };
    mutable std::array<Lookup, 4> lookups_{};
    mutable uint8_t nextLookup_ = 0;
};

/// A new root object in the active scene.
GameObject* CreateObject(const std::string& name);

/// Objects created inside this scope come to life together when it ends, so fields set after
/// AddComponent are in place before Awake. Scene builders run inside one.
struct LifecycleBatch {
    LifecycleBatch();
    ~LifecycleBatch();
    LifecycleBatch(const LifecycleBatch&) = delete;
    LifecycleBatch& operator=(const LifecycleBatch&) = delete;
};

/// Destroy an object (with its children and components) or a component, at the end of the frame.
void Destroy(GameObject* obj);
void Destroy(Component* c);
/// Move a root object into the persistent set that survives scene changes.
void DontDestroyOnLoad(GameObject* obj);
/// Copy an object tree (components are copied when they provide Clone; see Cloneable).
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

/// Components that can be duplicated by Instantiate.
class Cloneable {
public:
    virtual ~Cloneable() = default;
    virtual std::shared_ptr<Component> CloneComponent() const = 0;
};

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }

    /// A new root object; it comes to life (Awake, OnEnable) at once.
    GameObject* CreateObject(const std::string& objName);
    std::vector<GameObject*> GetRootGameObjects() const;
    /// All live objects, in creation order.
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* Find(const std::string& objName) const;

private:
    friend class SceneRuntime;
    friend class SceneManager;
    friend class GameObject;
    friend GameObject* Instantiate(const GameObject*, Transform*);
    friend void DontDestroyOnLoad(GameObject*);
    std::string name_;
    bool loaded_ = false;
    std::vector<std::shared_ptr<GameObject>> objects_;
};

/// A scene's content: a function that builds its objects when the scene loads.
using SceneBuilder = std::function<void(Scene&)>;

/// A pending scene load or unload; `isDone` flips on the main thread when it completes.
struct AsyncOperation {
    bool isDone = false;
    bool failed = false;
    float progress = 0;
    std::vector<std::function<void()>> completed;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

/// The scene registry and loader (single and additive asynchronous loads, unload, active scene).
class SceneManager {
public:
    /// Register how a scene of this name is built.
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    /// Replace every loaded scene by this one (at once).
    static bool LoadScene(const std::string& name);
    /// Load next to the loaded scenes; the scene is built on a later frame.
    static AsyncOperationPtr LoadSceneAsync(const std::string& name);
    static AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    static Scene* GetSceneByName(const std::string& name);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static std::vector<Scene*> LoadedScenes();
    /// The same into `out` (replacing what it held), so a caller that asks every frame reuses
    /// its storage.
    static void LoadedScenes(std::vector<Scene*>& out);
    /// Objects that survive scene changes.
    static Scene& Persistent();

    /// Observers (the trace uses these): kind is "load", "unload" or "activate".
    using Observer = std::function<void(const std::string& kind, const std::string& scene)>;
    static void AddObserver(Observer o);
};

}  // namespace engine

#include "platform/scene_inl.h"
