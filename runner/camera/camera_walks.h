#pragma once
// The run camera's driver: holds the current camera state and, when the state changes, blends from
// the previous state's pose to the new one along the pair's transition curve. Both poses are worked
// out afresh every physics step, so the blend follows the moving runner.
//
// Operations for the scene to bind:
//   SetFollowCamera / SetStaticCamera / SetFlyingCamera / SetManualCamera  <- scripted passages,
//       the flying power-up's take-off and landing
//   SetStaticCameraDelay (0.05 s later) / SetFollowCameraDelay (0.1 s later)
//   ForceSetNewCameraState: finish any blend now
#include <functional>
#include <vector>

#include "platform/scene.h"
#include "runner/camera/camera_state_kinds.h"

class InfiniteRunnerPhysicsController;

class CameraWalks : public engine::Component {
public:
    /// The runner (weak: a run's runner goes with its scene). Its body is looked up from it.
    engine::Ref<engine::GameObject> targetObject;
    CameraState* startingCameraState = nullptr;
    AllCameraStates* allCameraStates = nullptr;
    CameraState* currentCameraState = nullptr;
    CameraState* previousCameraState = nullptr;
    CameraStateInfo oldCameraInfo;
    CameraStateInfo desiredCameraInfo;
    /// Progress of the blend, 0..1 (1 or more: settled).
    float transitionTime = 1;
    const CameraTransitionInfomation* currentTransitionInfo = nullptr;
    /// Told once, after the starting state is set.
    std::vector<std::function<void()>> startSequence;

    void Awake() override;
    void FixedUpdate() override;

    void SetNewCameraState(CameraState* state);
    void SetFollowCamera();
    void SetStaticCamera();
    void SetFlyingCamera();
    void SetManualCamera();
    void SetStaticCameraDelay();
    void SetFollowCameraDelay();
    void ForceSetNewCameraState();

    /// One physics step of `stepTime` seconds.
    void UpdateCamera(float stepTime);
    /// The current state's name ("" before the first).
    const char* CurrentStateName() const;
    bool IsBlending() const;

private:
    CameraTargets Targets(float stepTime) const;
    void Apply(const CameraStateInfo& pose);
    void SwitchLater(double seconds, CameraState* state);
    engine::Task SetLater(double seconds, CameraState* state);
    engine::TaskHandle delayed_;
};
