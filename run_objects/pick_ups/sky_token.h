#pragma once
// A token that can be copied from a template (the flying power-up spawns them in the sky):
// a pick-up that Instantiate duplicates along with its kind.
#include <memory>

#include "platform/scene.h"
#include "run_objects/pick_ups/pickable_object.h"

class SkyToken : public PickableObject, public engine::Cloneable {
public:
    std::shared_ptr<engine::Component> CloneComponent() const override;
};
