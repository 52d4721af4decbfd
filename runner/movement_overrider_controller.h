#pragma once
// Switches that scripted segments and sequences use to take the runner over and give it back.
//   LockCharacter / UnLockCharacter <- a scripted passage starts / ends
//   EndCharacter                    <- the passage ends the run
//   EnableKinematics                <- the body is carried by a script
//   PlayerEnteredBranching          <- the runner enters a branching segment
#include <functional>

#include "platform/scene.h"

class InfiniteRunnerCharacterController;

class InfiniteRunnerMovementOverriderController : public engine::Component {
public:
    InfiniteRunnerCharacterController* targetObject = nullptr;
    /// Puts the animation into its all-round jumping state (the animation states provide it).
    std::function<void()> playJumpingAll;

    void LockCharacter();
    void UnLockCharacter();
    void EndCharacter();
    void EnableKinematics();
    void PlayerEnteredBranching();
};
