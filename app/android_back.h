#pragma once
// The back-key stack: the most recently added screen handles the back key.
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene.h"

class StaticAndroidBackManager {
public:
    using Callback = std::shared_ptr<std::function<void()>>;
    /// Appends unless that callback is already in the list.
    static void AddBackButtonCallBack(const Callback& action);
    static void RemoveBackButtonCallBack(const Callback& action);
    /// Runs only the last callback; nothing when the list is empty.
    static void BackButtonPressed();
    static size_t Count();
    static void Reset();
};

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
