/*
 * Holds linked objects through refs, so that destroyed ones are skipped when switching or listing.
 */
#include "run_objects/obstacles/interactable_in_scene_object.h"

void InSceneObject::LinkChild(engine::Transform* t) {
    if (!t) return;
    for (auto& c : children_)
        if (c.get() == t->gameObject()) return;
    children_.emplace_back(t->gameObject());
}

void InSceneObject::SetActiveChildren(bool active) {
    for (auto& c : children_)
        if (auto* o = c.get()) o->SetActive(active);
}

std::vector<engine::Transform*> InSceneObject::Children() const {
    std::vector<engine::Transform*> out;
    // An upper bound: destroyed children keep their entry in children_ but are left out of the
    // result.
    out.reserve(children_.size());
    for (auto& c : children_)
        if (auto* o = c.get()) out.push_back(o->transform());
    return out;
}
