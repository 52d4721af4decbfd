#pragma once
// The kinds of camera state: follow (rigidly behind the runner), static (the usual run camera:
// a fixed distance behind, sideways within bounds, rising and falling smoothly with the ground),
// flying (sideways it settles on one of three positions), manual (left to scripted sequences) and
// the recentering orbit (present, though nothing switches to it).
#include "runner/camera/camera_state.h"

/// A rectangle of the camera's sideways reach: x is the left limit, width the span.
struct CameraBounds {
    float x = 0;
    float width = 0;
};

class CameraFollowState : public CameraState {
public:
    CameraStateInfo GetVectors(const CameraTargets& targets, bool currentState) override;
};

class CameraStaticState : public CameraState {
public:
    CameraBounds bounds;
    /// Seconds of the sideways blend after the state becomes current.
    float sideDuration = 0.5f;
    /// Units per second the height may move while settled.
    float heightSpeed = 10;
    Curve sideMovementCurve = Curve::Linear01();

    /// The sideways blend starts again each time the state becomes current; once it has run,
    /// the camera follows the runner's clamped x directly.
    void ResetState() override { sideLerpTimer = 0; }
    CameraStateInfo GetVectors(const CameraTargets& targets, bool currentState) override;

    // Run-time values.
    engine::Vec3 desiredPos{0.0f};
    float camPos_X = 0;
    float camPos_Y = 0;
    float adjustedHeight = 0;
    float sideLerpTimer = 0;
};

class CameraFlyingState : public CameraState {
public:
    CameraBounds bounds;
    /// Units per second the camera may move sideways while settled.
    float sideSpeed = 5;

    CameraStateInfo GetVectors(const CameraTargets& targets, bool currentState) override;

    // Run-time values.
    engine::Vec3 desiredPos{0.0f};
    float camPos_X = 0;
    float camPos_Y = 0;
};

/// Leaves the camera where scripted code puts it.
class CameraManualControlsState : public CameraState {};

/// Orbits the camera around the runner until it faces the runner's forward.
class CameraCenteringState : public CameraState {
public:
    /// Degrees per second.
    float orbitingSpeed = 150;
    engine::Vec2 recenteringVector{0.05f, -0.05f};

    CameraStateInfo GetVectors(const CameraTargets& targets, bool currentState) override;
    bool RecenterCamera(const CameraTargets& targets) override;

    // Run-time value: the yaw still to turn, degrees.
    float difference = 0;
};

/// The five states of the run camera, each owned here.
struct AllCameraStates {
    CameraStaticState _staticCameraState;
    CameraFollowState _followCameraState;
    CameraCenteringState _recenterCameraState;
    CameraFlyingState _flyingCameraState;
    CameraManualControlsState _manualCameraState;

    AllCameraStates();
    AllCameraStates(const AllCameraStates&) = delete;
    AllCameraStates& operator=(const AllCameraStates&) = delete;

    /// The state of that name, or null.
    CameraState* Find(const std::string& name);
};
