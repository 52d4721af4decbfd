#pragma once
// The back key's process-wide poller and the frame-rate cap. The back-key stack itself lives in
// foundation/ so that views can register with it.
#include "foundation/static_android_back_manager.h"
#include "platform/scene.h"

/// On the persistent "[AndroidBackButton]" object: turns a back-key press into BackButtonPressed.
class AndroidBackInputManager : public engine::Component {
public:
    static constexpr const char* ObjectName = "[AndroidBackButton]";
    static void EnsureExists();
    void Update() override;
};

/// Sets the engine's target frame rate when created.
class FramerateLimit : public engine::Component {
public:
    int32_t frameRateTarget = 60;
    void Awake() override;
};
