/*
 * Keeps one static reference to the current dispatcher: EnsureExists and Awake fill it, and an
 * Awake that finds another dispatcher registered destroys its own object instead.
 */
#include "foundation/singleton_event_system.h"

namespace {
engine::Ref<SingletonEventSystem>& Current() {
    static engine::Ref<SingletonEventSystem> ref;
    return ref;
}
}  // namespace

SingletonEventSystem* SingletonEventSystem::Instance() {
    return Current().get();
}

SingletonEventSystem* SingletonEventSystem::EnsureExists() {
    if (auto* existing = Instance()) return existing;
    engine::GameObject* obj = engine::SceneManager::Persistent().CreateObject(ObjectName);
    auto* system = obj->AddComponent<SingletonEventSystem>();
    Current() = engine::Ref<SingletonEventSystem>(system);
    return system;
}

void SingletonEventSystem::Awake() {
    auto* existing = Instance();
    if (existing && existing != this) {
        // A scene brought its own dispatcher: only the persistent one stays.
        engine::Destroy(gameObject());
        return;
    }
    Current() = engine::Ref<SingletonEventSystem>(this);
}

void SingletonEventSystem::OnDestroy() {
    // A rejected duplicate is destroyed too; without this check its OnDestroy would clear the
    // reference to the dispatcher that stays.
    if (Instance() == this) Current().reset();
}
