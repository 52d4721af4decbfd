#pragma once
// The single UI input dispatcher. At program start EnsureExists() guarantees exactly
// one persistent object "[Singleton Event System]" carrying it; it survives scene changes. (The
// engine's interface system dispatches touches itself; this object only marks that the one
// dispatcher exists, and removes any second one a scene brings along.)
#include "platform/scene.h"

class SingletonEventSystem : public engine::Component {
public:
    static constexpr const char* ObjectName = "[Singleton Event System]";
    static SingletonEventSystem* EnsureExists();
    static SingletonEventSystem* Instance();

    void Awake() override;
    void OnDestroy() override;
};
