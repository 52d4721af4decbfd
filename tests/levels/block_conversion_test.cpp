/*
 * Exercises the step that turns a level block into level segments, then the drawers that add a
 * portal piece and particles to a segment. A conversion test fills a block of a TestWorld, passes
 * it to ConvertLevelBlock, mostly through Convert, and inspects the parsed objects that come out.
 * The ground piece takes index 0 of a converted segment, so the objects a test added follow from
 * index 1, in the order obstacles, then pick-ups. Content that can't be used is left out while the
 * rest is kept, so tests compare object counts and, where a message is expected, the captured log.
 */
#include <gtest/gtest.h>

#include "level_test_world.h"
#include "platform/random.h"

using namespace level_test;
using Flags = LevelBlockOnlyGenerator::ConversionFlags;
using Parsed = LevelSegment::ParsedObject;

namespace {
// Converts into an empty list, so segment numbers in the result match those of the block.
// gemPlaced goes in and comes out: the caller sets whether the level already has a gem and reads
// back whether one was placed.
std::vector<LevelSegment> Convert(TestWorld& t, const LevelBlock& block, Flags flags, bool& gemPlaced) {
    std::vector<LevelSegment> out;
    t.generator.ConvertLevelBlock(block, t.world, 0, flags, gemPlaced, out);
    return out;
}
// Starts with no gem placed on every call, so each conversion counts as a new level. A test that
// needs the flag afterwards must use the overload above.
std::vector<LevelSegment> Convert(TestWorld& t, const LevelBlock& block, Flags flags = {}) {
    bool gemPlaced = false;
    return Convert(t, block, flags, gemPlaced);
}
// The reference points into an object the segment owns, so it is valid only as long as the segment
// list lives. Neither index is checked; assert the sizes first.
const Parsed& Object(const std::vector<LevelSegment>& s, size_t segment, size_t index) {
    return *s[segment].ObjectsInSegment[index];
}
}  // namespace

TEST(BlockConversion, MirrorSignFlipsPositionsAndObstacleScale) {
    TestWorld t;
    auto& block = t.Block("mirror", 1, nullptr);
    block.segments[0].Obstacles.push_back({{1}, &t.low, {1, 1, 12}});
    block.segments[0].PickUps.push_back({{2}, &t.token, {1, 1, 12}});
    // Block position {1, 1, 12} becomes x 2, y 1.3, z 12 with sign 1 and x -2 with sign -1. Height
    // and depth are the same either way.
    for (float m : {1.0f, -1.0f}) {
        const auto s = Convert(t, block, {m, false, false});
        ASSERT_EQ(s.size(), 1u);
        ASSERT_EQ(s[0].ObjectsInSegment.size(), 3u);  // ground, obstacle, token
        const auto& obstacle = Object(s, 0, 1);
        EXPECT_TRUE(obstacle.obstacle);
        EXPECT_EQ(obstacle.Position, engine::Vec3(m * 2.0f, 1.3f, 12.0f));
        // An obstacle carries the sign in its x scale as well, so its shape is mirrored with its
        // place. A pick-up only moves, and its scale stays at 1.
        EXPECT_EQ(obstacle.Scale, engine::Vec3(m, 1, 1));
        const auto& token = Object(s, 0, 2);
        EXPECT_TRUE(token.pickUp);
        EXPECT_EQ(token.Position, engine::Vec3(m * 2.0f, 1.3f, 12.0f));
        EXPECT_EQ(token.Scale, engine::Vec3(1, 1, 1));
        EXPECT_EQ(s[0].ParentLevelBlock, "mirror, segment #0 Mirroring " + std::string(m < 0 ? "-1" : "1"));
    }
}

TEST(BlockConversion, GemKeptOncePerLevelAndOnlyWhereAllowed) {
    TestWorld t;
    auto& block = t.Block("gems", 2, nullptr);
    // One gem in each segment, so the second can only be kept if the conversion forgets the first.
    block.segments[0].PickUps.push_back({{1}, &t.gem, {0, 0, 5}});
    block.segments[1].PickUps.push_back({{2}, &t.gem, {0, 0, 5}});
    {
        LogCapture log;
        bool gemPlaced = false;
        // The third flag allows gems. The first segment ends with ground and gem, 2 objects; by
        // then gemPlaced is true, so the second gem is dropped with a log line and only the ground
        // is left, 1 object.
        const auto s = Convert(t, block, {1, false, true}, gemPlaced);
        EXPECT_TRUE(gemPlaced);
        EXPECT_EQ(s[0].ObjectsInSegment.size(), 2u);
        EXPECT_EQ(s[1].ObjectsInSegment.size(), 1u);
        EXPECT_EQ(log.Count("Multi gem found in the level block gems"), 1);
    }
    {
        LogCapture log;
        bool gemPlaced = false;
        // With gems not allowed, both are dropped without a message. The total of 2 is the two
        // ground pieces, and gemPlaced must stay false, since the level still has no gem.
        const auto s = Convert(t, block, {1, false, false}, gemPlaced);
        EXPECT_FALSE(gemPlaced);
        EXPECT_EQ(s[0].ObjectsInSegment.size() + s[1].ObjectsInSegment.size(), 2u);
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST(BlockConversion, PickUpFilters) {
    TestWorld t;
    auto& block = t.Block("filters", 1, nullptr);
    block.segments[0].PickUps.push_back({{1}, &t.power, {0, 0, 5}});
    block.segments[0].PickUps.push_back({{2}, &t.unknownPickUp, {0, 0, 6}});
    block.segments[0].PickUps.push_back({{3}, &t.token, {0, 0, 7}});
    LogCapture log;
    EXPECT_EQ(Convert(t, block, {1, false, false})[0].ObjectsInSegment.size(), 2u);  // ground + token
    // The second flag lets the power pick-up through: ground, power and token make 3. The unknown
    // type is refused whatever the flags are.
    const auto kept = Convert(t, block, {1, true, false});
    EXPECT_EQ(kept[0].ObjectsInSegment.size(), 3u);
    EXPECT_EQ(kept[0].ObjectsInSegment[1]->pickUpType, &t.power);
    // Both conversions above run under the same capture and each logs the unknown type once, hence
    // 2.
    EXPECT_EQ(log.Count("Pick up type unknown_pickup is not supported"), 2);
}

TEST(BlockConversion, UnsupportedSizeIsSkippedAndItsLinksIgnored) {
    TestWorld t;
    t.world.availableObstacles.Set(&t.high, {});  // listed without models: placed without an asset
    auto& block = t.Block("sizes", 1, nullptr);
    LevelBlock::SerializedObstacle parent{{1}, &t.low, {0, 0, 10}};
    // The parent links to one obstacle that will be skipped (2) and one that will be placed (3).
    parent.linkedChildrenIDs = {2, 3};
    block.segments[0].Obstacles.push_back(parent);
    block.segments[0].Obstacles.push_back({{2}, &t.unknownSize, {1, 0, 10}});
    block.segments[0].Obstacles.push_back({{3}, &t.high, {-1, 0, 10}});
    LogCapture log;
    const auto s = Convert(t, block);
    ASSERT_EQ(s[0].ObjectsInSegment.size(), 3u);
    EXPECT_EQ(log.Count("The world test_world doesn't support size type unknown"), 1);
    const auto& kept = Object(s, 0, 1);
    // Obstacle 2 was never placed, so its link is dropped and only the one to 3 remains. With 2
    // gone, obstacle 3 moves up to index 2, behind the ground and the parent.
    ASSERT_EQ(kept.linkedChildren.size(), 1u);
    EXPECT_EQ(kept.linkedChildren[0], s[0].ObjectsInSegment[2].get());
    EXPECT_EQ(s[0].ObjectsInSegment[2]->assetReference, nullptr);
}

TEST(BlockConversion, LinksCrossSegmentsAndSurviveTheMove) {
    TestWorld t;
    auto& block = t.Block("links", 3, nullptr);
    LevelBlock::SerializedObstacle cart{{5}, &t.low, {0, 0, 25}};
    // The same child is named twice on purpose; the conversion keeps both entries.
    cart.linkedChildrenIDs = {6, 6};
    block.segments[0].Obstacles.push_back(cart);
    // The first number is the object's own id, the second its parent's: token 6 hangs on cart 5,
    // two segments earlier. Links therefore can't be resolved from one segment alone.
    block.segments[2].PickUps.push_back({{6, 5}, &t.token, {0, 1, 3}});
    block.segments[2].PickUps.push_back({{7, 99}, &t.token, {0, 1, 4}});  // parent that does not exist
    std::vector<LevelSegment> level;
    level.emplace_back();  // earlier segments of the level must not disturb the links
    bool gemPlaced = false;
    t.generator.ConvertLevelBlock(block, t.world, 0, {}, gemPlaced, level);
    // Conversion appends: one segment was there and the block adds three. Block segment 0 is now
    // level[1] and block segment 2 is level[3].
    ASSERT_EQ(level.size(), 4u);
    const Parsed* cartObject = level[1].ObjectsInSegment[1].get();
    const Parsed* token = level[3].ObjectsInSegment[1].get();
    // Links are plain pointers to the parsed objects, so an object must keep its address while its
    // segment is moved into the level.
    EXPECT_EQ(token->parentObject, cartObject);
    EXPECT_EQ(level[3].ObjectsInSegment[2]->parentObject, nullptr);
    EXPECT_EQ(cartObject->linkedChildren,
              (std::vector<Parsed*>{const_cast<Parsed*>(token), const_cast<Parsed*>(token)}));
}

TEST(BlockConversion, SelfParentAndParentCyclesAreSkipped) {
    TestWorld t;
    auto& block = t.Block("loops", 1, nullptr);
    block.segments[0].Obstacles.push_back({{1, 1}, &t.low, {0, 0, 5}});   // its own parent
    block.segments[0].Obstacles.push_back({{2, 3}, &t.low, {0, 0, 10}});  // 2 -> 3 -> 4 -> 2
    block.segments[0].Obstacles.push_back({{3, 4}, &t.low, {0, 0, 15}});
    block.segments[0].Obstacles.push_back({{4, 2}, &t.low, {0, 0, 20}});
    LogCapture log;
    const auto s = Convert(t, block);
    const auto& objects = s[0].ObjectsInSegment;
    EXPECT_EQ(objects[1]->parentObject, nullptr);
    // The links 2 -> 3 and 3 -> 4 stand. Adding 4 -> 2 would lead from 4 through 2 and 3 back to
    // 4, so that one alone is dropped and object 4 becomes the root.
    EXPECT_EQ(objects[2]->parentObject, objects[3].get());
    EXPECT_EQ(objects[3]->parentObject, objects[4].get());
    EXPECT_EQ(objects[4]->parentObject, nullptr);  // the link closing the loop
    EXPECT_EQ(log.Count("names itself as parent, link skipped"), 1);
    EXPECT_EQ(log.Count("parent link would make a cycle, link skipped"), 1);
    // No chain of parents loops back.
    for (const auto& o : objects) {
        // The segment has five objects, so a chain without a loop can't reach ten steps. The limit
        // makes a loop fail the check below instead of hanging the test.
        int steps = 0;
        for (const Parsed* p = o->parentObject; p && steps < 10; p = p->parentObject) ++steps;
        EXPECT_LT(steps, 10);
    }
}

TEST(BlockConversion, LongerBlockThanFamilyContributesNothing) {
    // The ground family has 2 segments and the block needs 3. Nothing at all may come out, not
    // even the two segments that would have had ground, as half a block would break its layout.
    TestWorld t(2);
    auto& block = t.Block("long", 3, nullptr);
    block.segments[0].Obstacles.push_back({{1}, &t.low, {0, 0, 5}});
    LogCapture log;
    EXPECT_TRUE(Convert(t, block).empty());
    EXPECT_EQ(log.Count("Failed to generate region, region.Count is 2 and count is 3"), 1);
}

TEST(SegmentDrawers, PortalPieceAndParticlesByBand) {
    TestWorld t;
    LevelSegment segment;
    EXPECT_TRUE(t.portalDrawer.DrawSegment(t.world, segment));
    ASSERT_EQ(segment.ObjectsInSegment.size(), 1u);
    // Depth 15 is the middle of a segment, which is 30 deep.
    EXPECT_EQ(segment.ObjectsInSegment[0]->Position, engine::Vec3(0, 0, 15));
    EXPECT_EQ(segment.ObjectsInSegment[0]->assetReference->path, "test#portal");

    // A portal element without a model is emitted without an asset rather than failing.
    PortalElementType missing{"missing"};
    LaneBasisPortalDrawer drawer;
    drawer.allWorldData = &t.all;
    drawer.portalAssetType = &missing;
    EXPECT_TRUE(drawer.DrawSegment(t.world, segment));
    // The drawer adds to what the segment already holds, so the new piece is the last one.
    EXPECT_EQ(segment.ObjectsInSegment.back()->assetReference, nullptr);

    // The number is a chance in percent: 100 appears in every draw, -1 in none, and 50 in about
    // half.
    ChanceTypes always{"always", 100}, never{"never", -1}, half{"half", 50};
    t.world.particleReferences.Set(&always, {t.Model("spark")});
    t.world.particleReferences.Set(&never, {t.Model("rare")});
    t.world.particleReferences.Set(&half, {t.Model("dust")});
    // A fixed seed gives the same draws on every run, so the dust count can't fail now and then by
    // chance.
    engine::Random::InitState(5);
    int sparks = 0, dust = 0, rare = 0;
    for (int i = 0; i < 200; ++i) {
        LevelSegment s;
        t.particles.DrawSegment(t.world, s);
        for (const auto& o : s.ObjectsInSegment) {
            EXPECT_TRUE(o->particle);
            sparks += o->assetReference->path == "test#spark";
            dust += o->assetReference->path == "test#dust";
            rare += o->assetReference->path == "test#rare";
        }
    }
    EXPECT_EQ(sparks, 200);
    EXPECT_EQ(rare, 0);
    // Half of 200 is 100, and the margin of 40 either way is more than five standard deviations
    // (about 7 each). The test thus checks that the chance is near a half, without depending on
    // the exact random sequence.
    EXPECT_GT(dust, 60);
    EXPECT_LT(dust, 140);
}
