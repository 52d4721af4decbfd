#pragma once
// The run camera's states. Each state is an authored asset that works out where the camera should
// be for the runner's current pose; CameraWalks (camera_walks.h) holds the current one and blends
// from the previous one along the pair's transition curve.
//
// A state never keeps the runner it is asked about: the camera hands it the target and its body
// on every call, so a state asset that outlives a run never reads that run's destroyed runner.
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"
#include "runner/curve.h"

class CameraState;
class InfiniteRunnerPhysicsController;

/// A camera pose: a position and Euler angles in degrees (x pitch, y yaw, z roll).
struct CameraStateInfo {
    engine::Vec3 position{0.0f};
    engine::Vec3 rotations{0.0f};
};

/// How to blend from one state to another: the blend weight over progress 0..1 and the duration.
struct CameraTransitionInfomation {
    Curve curve = Curve::Linear01();
    const CameraState* to = nullptr;
    /// Seconds of the blend; zero or less switches at once.
    float value = 0;
};

/// What a state computes the pose from, for one physics step.
struct CameraTargets {
    engine::Transform* camera = nullptr;
    engine::Transform* target = nullptr;
    /// The runner's body (its ground height), looked up afresh by the camera; may be null.
    const InfiniteRunnerPhysicsController* body = nullptr;
    float stepTime = 0;
};

class CameraState {
public:
    virtual ~CameraState() = default;

    /// The state's name in content, reports and messages ("static", "follow", ...).
    std::string name;
    /// The camera's offset in the runner's local space, and what is added to its angles.
    engine::Vec3 positionOffSet{0.0f};
    engine::Vec3 rotationOffSet{0.0f};
    std::vector<CameraTransitionInfomation> transitions;

    /// Called when the state becomes current.
    virtual void ResetState() {}
    /// The pose for this step; `currentState` is true when settled, false while blending.
    /// The base keeps the camera where it is.
    virtual CameraStateInfo GetVectors(const CameraTargets& targets, bool currentState);
    virtual bool RecenterCamera(const CameraTargets&) { return true; }

    /// The transition entry that leads to `to`, or null (the switch is then instant). The last
    /// lookup is kept, since the camera asks about the same pair on every step of a blend.
    const CameraTransitionInfomation* GetTransitionTime(const CameraState* to);

protected:
    /// The camera's current pose.
    static CameraStateInfo Current(const CameraTargets& targets);
    /// `positionOffSet` as a point in the target's local space.
    engine::Vec3 LocalPoint(const CameraTargets& targets) const;
    /// (`rotationOffSet`.x, the target's yaw + `rotationOffSet`.y, `rotationOffSet`.z).
    engine::Vec3 FollowAngles(const CameraTargets& targets) const;

private:
    int previousInfo_ = -1;  // index into `transitions`
};
