#pragma once
// The start-up scene: measures how fast the device draws during the splash, picks the lighter
// scene variants for slow devices, runs the start-up duties and changes to the title scene.
#include <functional>
#include <vector>

#include "app/transition.h"
#include "platform/scene.h"

class Initializemanager : public engine::Component {
public:
    Transition* transition = nullptr;
    float delaySceneChange = 2.0f;

    /// Start-up duties of subsystems that exist (daily mission timer, gem offer timer, level
    /// buckets, notifications, themes, ads). Each runs once, in order, at the end of the splash.
    static std::vector<std::function<void()>>& startUpDuties();

    void Awake() override;
    /// Answers the end of the splash.
    void EndInitialScene();

    /// Frames per second under which the lighter scenes are used.
    static constexpr float kMinFramesPerSecond = 20.0f;
    static constexpr float kMeasureSeconds = 3.0f;

private:
    engine::Task SceneLoading();
};
