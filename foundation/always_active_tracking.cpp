/*
 * Gathers scaled frame time and asks for a delayed save whenever enough has built up. A single
 * static reference names the live ticker: EnsureExists and Awake set it, and OnDestroy clears it.
 */
#include "foundation/always_active_tracking.h"

#include "foundation/logger.h"
#include "foundation/save_data_manager.h"
#include "platform/time.h"

namespace Trevik::SaveLoad {
namespace {
engine::Ref<AlwaysActiveTracking>& Current() {
    static engine::Ref<AlwaysActiveTracking> ref;
    return ref;
}
}  // namespace

AlwaysActiveTracking* AlwaysActiveTracking::Instance() {
    return Current().get();
}

AlwaysActiveTracking* AlwaysActiveTracking::EnsureExists() {
    if (auto* existing = Instance()) return existing;
    engine::GameObject* obj = engine::SceneManager::Persistent().CreateObject(ObjectName);
    auto* tracker = obj->AddComponent<AlwaysActiveTracking>();
    Current() = engine::Ref<AlwaysActiveTracking>(tracker);
    return tracker;
}

void AlwaysActiveTracking::Awake() {
    auto* existing = Instance();
    // A ticker added by other means while one is live removes itself, since two would each run
    // their own save checks.
    if (existing && existing != this) {
        Logger::LogWarning("A second AlwaysActiveTracking was removed: exactly one exists", gameObject());
        engine::Destroy(this);
        return;
    }
    Current() = engine::Ref<AlwaysActiveTracking>(this);
}

void AlwaysActiveTracking::Update() {
    Tick(engine::Time::deltaTime());
}

void AlwaysActiveTracking::OnDestroy() {
    // A removed duplicate must not clear the reference to the ticker that stays.
    if (Instance() == this) Current().reset();
}

void AlwaysActiveTracking::Tick(float scaledDeltaTime) {
    saveCheckCounter += scaledDeltaTime;
    if (saveCheckCounter >= delayBetweenSaveChecks) {
        // The overshoot is dropped: 4.99 + 0.02 gives 5.01, and counting restarts from 0.
        saveCheckCounter = 0;
        SaveDataManager::DelayedSave();
    }
}

}  // namespace Trevik::SaveLoad
