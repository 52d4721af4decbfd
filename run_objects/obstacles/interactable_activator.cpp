/*
 * Searches a sphere around its object each frame and activates the interactables found in it.
 */
#include "run_objects/obstacles/interactable_activator.h"

#include "run_objects/obstacles/interactable_base.h"

void Player_InteractableActivator::Update() {
    const int n =
        engine::Physics::OverlapSphere(transform()->position(), activatorRange, colliders, layerMask);
    // Stops at n, since slots beyond it may still hold colliders from earlier frames.
    for (int i = 0; i < n; ++i) {
        engine::Collider* c = colliders[static_cast<size_t>(i)];
        if (!c || c->gameObject() == gameObject()) continue;
        if (auto* interactable = c->gameObject()->GetComponent<InteractableBase>())
            interactable->ActivateInteractable();
    }
}
