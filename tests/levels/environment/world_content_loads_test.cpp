// Which worlds' content is held: a world asked twice holds once, and a world let go frees only
// what no other world still holds.
#include "levels/environment/world_content_loads.h"

#include <gtest/gtest.h>

#include "support/runner_fixture.h"

namespace {
struct TwoWorlds {
    ModelAsset own1{"worlds/a.json#rock"}, own2{"worlds/b.json#shell"}, shared{"worlds/all_worlds.json#post"};
    SO_WorldReferenceData a, b;
    TwoWorlds() {
        a.name = "a";
        a.LightingSettings = "worlds/lighting/shared.json";
        a.portalProps = {&own1, &shared};
        b.name = "b";
        b.LightingSettings = "worlds/lighting/shared.json";
        b.portalProps = {&own2, &shared};
    }
};
}  // namespace

TEST(WorldContentLoadsTest, LettingASkippedWorldGoKeepsWhatTheCurrentWorldShares) {
    TwoWorlds w;
    WorldContentLoads loads;
    loads.LoadAll(w.a);  // the current world
    loads.LoadAll(w.b);  // the world behind the coming portal
    EXPECT_EQ(loads.Holders("worlds/all_worlds.json#post"), 2);
    loads.UnloadAll(w.b);  // the portal was passed by
    EXPECT_FALSE(loads.IsLoaded("worlds/b.json#shell"));
    EXPECT_TRUE(loads.IsLoaded("worlds/all_worlds.json#post"));
    EXPECT_TRUE(loads.IsLoaded("worlds/lighting/shared.json"));
    EXPECT_TRUE(loads.IsLoaded("worlds/a.json#rock"));
    loads.UnloadAll(w.a);
    EXPECT_FALSE(loads.IsLoaded("worlds/all_worlds.json#post"));
    EXPECT_FALSE(loads.IsLoaded("worlds/lighting/shared.json"));
}

TEST(WorldContentLoadsTest, AskingTwiceWarnsAndHoldsOnceAndLettingGoOfNothingDoesNothing) {
    TwoWorlds w;
    WorldContentLoads loads;
    LogCapture log;
    loads.LoadAll(w.a);
    loads.LoadAll(w.a);  // its portal was entered
    EXPECT_EQ(log.Count("trying to async load twice! a"), 1);
    EXPECT_EQ(loads.Holders("worlds/a.json#rock"), 1);
    loads.UnloadAll(w.b);
    EXPECT_EQ(loads.Holders("worlds/all_worlds.json#post"), 1);
    loads.UnloadAll(w.a);
    loads.UnloadAll(w.a);
    EXPECT_EQ(loads.Holders("worlds/a.json#rock"), 0);
}
