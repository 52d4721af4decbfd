/*
 * Looks for the nearest mirrored transform, from the component's own up through its parents, and
 * negates the local scale of the colliders below this object on that transform's negative axes.
 */
#include "runner/collider_rescaler.h"

#include <vector>

#include "platform/physics.h"

void ColliderRescaler::Rescale() {
    const engine::Transform* mirrored = nullptr;
    for (const engine::Transform* t = transform(); t; t = t->parent()) {
        const engine::Vec3 s = t->localScale();
        if (s.x == -1.0f || s.y < 0 || s.z < 0) {
            mirrored = t;
            break;
        }
    }
    if (!mirrored) return;
    const engine::Vec3 m = mirrored->localScale();
    std::vector<engine::Collider*> colliders;
    gameObject()->GetComponentsInChildren<engine::Collider>(colliders);
    for (engine::Collider* c : colliders) {
        engine::Vec3 s = c->transform()->localScale();
        // With m = (-1, 1, 1), a collider scale of (2, 1, 1) becomes (-2, 1, 1), and the two minus
        // signs cancel in world space.
        if (m.x < 0) s.x = -s.x;
        if (m.y < 0) s.y = -s.y;
        if (m.z < 0) s.z = -s.z;
        c->transform()->setLocalScale(s);
    }
}
