#pragma once
// Moves remote configuration's fetch on each frame, on a persistent object for the whole process.
#include "platform/scene.h"
#include "services/static_remote_config_manager.h"

class RemoteConfigUpdater : public engine::Component {
public:
    static constexpr const char* kObjectName = "[Remote Config]";
    static void EnsureExists() {
        if (!engine::SceneManager::Persistent().Find(kObjectName))
            engine::SceneManager::Persistent().CreateObject(kObjectName)->AddComponent<RemoteConfigUpdater>();
    }
    void Update() override { StaticRemoteConfigManager::Update(); }
};
