// A portal wears a prop of the world behind it, once streaming has named that world.
#include "levels/environment/portal_visuals.h"

#include <gtest/gtest.h>

#include "platform/random.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace {
// Fixture with one portal and two worlds: the sea world offers a one-sphere shell as its prop, and
// the plain world has an entry with no props. The tests steer the portal through the shared
// `branch`.
class PortalVisualsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::Register("Portal", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Portal");
        engine::Random::InitState(5);
        shell.path = "worlds/in_sea.json#shell";
        shell.parts.push_back({"sphere", {1, 1, 1}, {3, 0, 0}, {}});
        sea.portalProps = {&shell};
        all.allWorldDataReferences.Set(&seaWorld, &sea);
        all.allWorldDataReferences.Set(&plainWorld, &plain);
    }
    PortalVisuals* Portal() {
        // The batch stays open until the function returns, so both pointers are set on the
        // component before it closes.
        engine::LifecycleBatch batch;
        auto* v = engine::CreateObject("Portal")->AddComponent<PortalVisuals>();
        // The portal gets the address of the fixture's `branch`, so a test can name the world
        // after the portal exists and the portal will see it.
        v->branchInfo = &branch;
        v->allWorldData = &all;
        return v;
    }
    ModelAsset shell;
    SO_WorldReferenceData sea, plain;
    SO_WorldDataTypes seaWorld{"in_sea", 3, ""}, plainWorld{"in_space", 5, ""};
    SO_AllWorldsData all;
    BranchingInformation branch;
};
}  // namespace

TEST_F(PortalVisualsTest, ThePropWaitsForTheWorldBehindThePortal) {
    PortalVisuals* portal = Portal();
    RunFrames(3);
    EXPECT_EQ(portal->Prop(), nullptr);
    branch.currentWorld = &seaWorld;
    RunFrames(1);
    ASSERT_NE(portal->Prop(), nullptr);
    EXPECT_EQ(portal->Prop()->transform()->parent(), portal->transform());
    EXPECT_EQ(portal->Prop()->name(), "worlds/in_sea.json#shell");
}

TEST_F(PortalVisualsTest, AWorldWithoutPropsLeavesThePortalPlain) {
    // The world is named before the portal is made, so the missing prop comes from the world's
    // empty list and not from waiting.
    branch.currentWorld = &plainWorld;
    PortalVisuals* portal = Portal();
    RunFrames(3);
    EXPECT_EQ(portal->Prop(), nullptr);
    EXPECT_EQ(portal->transform()->childCount(), 0);
}
