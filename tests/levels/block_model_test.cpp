/*
 * Pins down the level data the generator builds on: the defaults of new records, the segment list
 * a family creates on demand, and whether a world can hold a given block. The capability tests
 * alter a block or the world's obstacle table and ask again.
 */
#include <gtest/gtest.h>

#include "level_test_world.h"
#include "levels/level_description.h"
#include "levels/level_segment.h"

using namespace level_test;

TEST(LevelBlockModel, NewRecordsHaveTheirDefaults) {
    const LevelDescription d;
    EXPECT_EQ(d.NumLevelBlocks, 5);
    EXPECT_EQ(d.GemAtSegment, 2147483647);
    EXPECT_FALSE(d.HasPowerup);
    EXPECT_FALSE(d.SpawnStartCamera);
    EXPECT_EQ(d.PortalTo, nullptr);
    EXPECT_EQ(d.Theme, nullptr);

    const LevelSegment::ParsedObject o;
    EXPECT_EQ(o.Scale, engine::Vec3(1, 1, 1));
    EXPECT_EQ(o.parentObject, nullptr);
    EXPECT_TRUE(o.linkedChildren.empty());
    EXPECT_FALSE(o.obstacle || o.pickUp || o.leftProp || o.rightProp);
    EXPECT_EQ(LevelSegment::Depth, 30.0f);
}

TEST(LevelBlockModel, FamilyWithoutListGetsAndKeepsAnEmptyOne) {
    SideSegment family;
    EXPECT_FALSE(family.allSegements.has_value());
    // The call creates the missing list and returns a reference to the stored one, so the added
    // segment is still there on the next call. A returned copy would lose it.
    family.GetallSegements().push_back({});
    EXPECT_EQ(family.GetallSegements().size(), 1u);
    EXPECT_TRUE(family.GetRandomizedList().size() == 1u);
}

TEST(LevelBlockModel, CapabilityFollowsGroundAndSizes) {
    TestWorld t;
    auto& fits = t.Block("fits", 1, nullptr);
    fits.segments[0].Obstacles.push_back({{1}, &t.low, {0, 0, 10}});
    EXPECT_TRUE(t.world.IsLevelBlockCapable(fits));

    // Inverted ground never fits a normal world, however well its sizes do.
    fits.InvertedGround = true;
    // The same block was accepted just above, so the ground flag alone causes the refusal.
    EXPECT_FALSE(t.world.IsLevelBlockCapable(fits));

    // A size without models is refused silently.
    auto& unknown = t.Block("unknown", 1, nullptr);
    unknown.segments[0].Obstacles.push_back({{1}, &t.unknownSize, {0, 0, 10}});
    // Being listed with an empty set of models counts as having none, just like a size that isn't
    // listed.
    t.world.availableObstacles.Set(&t.high, {});
    unknown.segments[0].Obstacles.push_back({{2}, &t.high, {0, 0, 12}});
    LogCapture log;
    EXPECT_FALSE(t.world.IsLevelBlockCapable(unknown));
    EXPECT_EQ(log.Errors(), 0);
}

TEST(LevelBlockModel, CapabilityLogsEveryMissingSize) {
    TestWorld t;
    auto& block = t.Block("two_nulls", 2, nullptr);
    block.segments[0].Obstacles.push_back({{1}, nullptr, {0, 0, 10}});
    block.segments[1].Obstacles.push_back({{2}, nullptr, {0, 0, 10}});
    LogCapture log;
    EXPECT_FALSE(t.world.IsLevelBlockCapable(block));
    // One null size in each segment gives two messages, so the check must go on after the first
    // one it finds.
    EXPECT_EQ(log.Count("Level block (two_nulls) size is null"), 2);
}
