/*
 * Hands the runner to a script and back by switching the body's kinematic flag and the
 * controller's run state. The body is reached through the controller, so without a target every
 * call does nothing.
 */
#include "runner/movement_overrider_controller.h"

#include "runner/infinite_runner_character_controller.h"
#include "runner/infinite_runner_physics_controller.h"

namespace {
InfiniteRunnerPhysicsController* BodyOf(InfiniteRunnerCharacterController* c) {
    return c ? c->PhysicsController() : nullptr;
}
}  // namespace

void InfiniteRunnerMovementOverriderController::LockCharacter() {
    if (auto* body = BodyOf(targetObject)) body->SetKinematic(true);
    if (targetObject) targetObject->StopRun();
}

void InfiniteRunnerMovementOverriderController::UnLockCharacter() {
    if (auto* body = BodyOf(targetObject)) body->SetKinematic(false);
    if (targetObject) targetObject->StartRun();
}

void InfiniteRunnerMovementOverriderController::EndCharacter() {
    if (targetObject) targetObject->EndRun();
}

void InfiniteRunnerMovementOverriderController::EnableKinematics() {
    if (auto* body = BodyOf(targetObject)) body->SetKinematic(true);
}

// Unlike LockCharacter this does not stop the run, and it turns gravity off as well. An inactive
// controller is left alone, animation included.
void InfiniteRunnerMovementOverriderController::PlayerEnteredBranching() {
    if (!targetObject || !targetObject->isActiveAndEnabled()) return;
    if (playJumpingAll) playJumpingAll();
    if (auto* body = BodyOf(targetObject)) {
        body->SetKinematic(true);
        body->SetUseGravity(false);
    }
}
