/*
 * Climbs from the collider until the next parent carries the segment tag, so hiding the result
 * removes the obstacle but keeps its segment.
 */
#include "run_objects/power_ups/area_clearing.h"

engine::GameObject* ObstacleRootBelowSegment(engine::Collider& collider) {
    engine::Transform* t = collider.transform();
    for (engine::Transform* below = t; below; below = below->parent()) {
        engine::Transform* parent = below->parent();
        if (parent && parent->gameObject()->tag == kSegmentTag) return below->gameObject();
    }
    return t->gameObject();
}
