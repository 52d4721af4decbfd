/*
 * Hides its object at creation and shows it on activation, unless it is gone by then.
 */
#include "run_objects/obstacles/interactable_enabler.h"

void Interactable_Enabler::OnCreated() {
    object_ = Object;
    if (auto* o = object_.get()) o->SetActive(false);
}

void Interactable_Enabler::InternalActivation() {
    PlaySoundEffect();
    if (auto* o = object_.get()) o->SetActive(true);
}
