#pragma once
// The runner's look until outfits build it: a small character of bright primitives. The model
// object is what lane changes lean and hop; the pose below it ducks on slides, tucks on jumps and
// swings its limbs while running.
#include "platform/scene.h"

class InfiniteRunnerCharacterController;

class RunnerPoseAnimator : public engine::Component {
public:
    InfiniteRunnerCharacterController* controller = nullptr;
    engine::Transform* pose = nullptr;
    engine::Transform* leftArm = nullptr;
    engine::Transform* rightArm = nullptr;
    engine::Transform* leftLeg = nullptr;
    engine::Transform* rightLeg = nullptr;

    void Update() override;

private:
    float phase_ = 0;
    float duck_ = 0;
    float tuck_ = 0;
};

/// Builds the model under `runner` and returns the model object (the one lane changes move).
engine::GameObject* BuildRunnerModel(engine::GameObject* runner,
                                     InfiniteRunnerCharacterController* controller);
