#pragma once
// The runner's look until outfits build it: a small character of bright primitives. The model
// object is what lane changes lean and hop; the pose below it ducks on slides, tucks on jumps,
// swings its limbs while running, and on a crash is knocked over backwards with a bounce, arms
// and legs in the air (on game time, so a pause holds it).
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

    static constexpr float kTumbleSeconds = 0.6f;

    void Update() override;
    /// How far the crash tumble has got: 0 upright, 1 lying still.
    float Fallen() const { return fall_; }

private:
    void Tumble();

    float phase_ = 0;
    float duck_ = 0;
    float tuck_ = 0;
    float fall_ = 0;  // 0 upright .. 1 lying after a crash
};

/// Builds the model under `runner` and returns the model object (the one lane changes move).
engine::GameObject* BuildRunnerModel(engine::GameObject* runner,
                                     InfiniteRunnerCharacterController* controller);
