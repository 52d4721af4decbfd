/*
 * Makes pick-ups collectable or not through their collider, and shows or hides the gem's visual
 * along with it, skipping whichever part is absent.
 */
#include "run_objects/pick_ups/pickable_object.h"

void PickableObject::Check() {
    if (auto* collider = GetComponent<engine::Collider>()) collider->setEnabled(false);
}

void Gem_PickableObject::ShowGem() {
    if (auto* c = col.get()) c->setEnabled(true);
    if (auto* v = visualGem.get()) v->SetActive(true);
}

void Gem_PickableObject::HideGem() {
    if (auto* c = col.get()) c->setEnabled(false);
    if (auto* v = visualGem.get()) v->SetActive(false);
}
