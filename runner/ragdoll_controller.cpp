/*
 * Gathers the rigid bodies under the model in Awake and freezes them, then switches the whole set
 * between falling and being held.
 */
#include "runner/ragdoll_controller.h"

void RagdollController::Awake() {
    rigidbodies.clear();
    gameObject()->GetComponentsInChildren<engine::Rigidbody>(rigidbodies);
    Deactivate();
}

void RagdollController::Activate() {
    for (engine::Rigidbody* rb : rigidbodies) {
        rb->setUseGravity(true);
        rb->setIsKinematic(false);
        // The limbs start from rest, so no earlier velocity carries into the fall.
        rb->setVelocity(engine::Vec3(0.0f));
    }
}

void RagdollController::Deactivate() {
    for (engine::Rigidbody* rb : rigidbodies) {
        rb->setUseGravity(false);
        rb->setIsKinematic(true);
        rb->setVelocity(engine::Vec3(0.0f));
    }
}
