#pragma once
// A portal wears a prop of the world behind it: once level streaming has named that world, one of
// its catalogue's portal props is picked at random and placed on the portal piece. A world
// without props leaves the portal plain.
#include "levels/all_worlds_data.h"
#include "levels/branching_information.h"
#include "platform/scene.h"

class PortalVisuals : public engine::Component {
public:
    BranchingInformation* branchInfo = nullptr;
    const SO_AllWorldsData* allWorldData = nullptr;

    void Start() override;
    /// The placed prop, or null.
    engine::GameObject* Prop() const { return prop_.get(); }

private:
    engine::Task Decorate();
    engine::Ref<engine::GameObject> prop_;
};
