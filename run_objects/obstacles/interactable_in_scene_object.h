#pragma once
// Links level objects that must appear and disappear together (a cart and the tokens riding
// on it). The area clearing of the power-ups switches the linked children off through this.
#include <vector>

#include "levels/streaming/child_linker.h"
#include "platform/scene.h"
#include "run_objects/power_ups/area_clearing.h"

class InSceneObject : public engine::Component, public LinkedChildrenOwner, public ChildLinker {
public:
    /// Adds t unless it is already linked (streaming hands over the placed children).
    void LinkChild(engine::Transform* t) override;
    void SetActiveChildren(bool active) override;
    /// The linked children still alive.
    std::vector<engine::Transform*> Children() const;

private:
    std::vector<engine::Ref<engine::GameObject>> children_;
};
