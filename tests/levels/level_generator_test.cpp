/*
 * Checks whole levels built by the generator from a `LevelDescription` and a small `TestWorld`.
 * Each test adds blocks to tiers, sets the tier weights and the extras such as a bespoke block, a
 * gem, a power-up or a portal, and then reads the finished segments. Blocks are recognised by the
 * label on their segments, through `BlockOrder` and `BlockOf`. Levels depend on the shared random
 * state, so the tests seed it or assert what holds for any seed, and captured log lines count the
 * draws that failed.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "level_test_world.h"
#include "platform/random.h"

using namespace level_test;

namespace {
std::vector<LevelSegment> Generate(const TestWorld& t, const LevelDescription& d) {
    std::vector<LevelSegment> out;
    t.generator.Generate(d, out);
    return out;
}
/// Block names in level order, one per block (first segment of each block).
std::vector<std::string> BlockOrder(const std::vector<LevelSegment>& level) {
    // Relies on the label, such as "only, segment #0 Mirroring ...". Start, last and premade
    // segments lack the "segment #0" part and are skipped, and a slot left empty adds no name, so
    // the list can be shorter than the number of blocks asked for.
    std::vector<std::string> names;
    for (const auto& s : level)
        if (s.ParentLevelBlock.find("segment #0 ") != std::string::npos) names.push_back(BlockOf(s));
    return names;
}
bool IsPickUp(const LevelSegment::ParsedObject& o) {
    return o.pickUp;
}
}  // namespace

TEST(LevelGenerator, RollsPastTheListedTiersRepeatTheFirstDrawnBlock) {
    TestWorld t;
    for (int i = 0; i < 10; ++i) t.Block("easy" + std::to_string(i), 1, &t.easy);
    auto d = t.Description(5);
    // Easy covers 60, and the hard tier is skipped because the world lacks it. A roll of 80, for
    // example, then falls past all listed tiers and fails.
    d.UseTierTypesOf.Set(&t.easy, 60);
    d.UseTierTypesOf.Set(&t.hard, 40);  // the world has no hard tier
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        LogCapture log;
        const auto order = BlockOrder(Generate(t, d));
        const int failures = log.Count("Cannot chose level block in the tier bucket");
        // Example for five slots: the first roll fails and leaves its slot empty, then A, B, a
        // failed roll that repeats A, and C. That makes 3 distinct blocks and 2 failures, 5 in
        // all.
        std::set<std::string> distinct(order.begin(), order.end());
        // Every failed roll either repeats the first drawn block or leaves its slot empty.
        EXPECT_EQ(static_cast<int>(distinct.size()) + failures, 5) << seed;
        for (size_t i = 1; i < order.size(); ++i) {
            // Searches the slots before this one. A name seen again must be that of the first
            // block, because a successful draw does not return a block already used.
            const bool repeated =
                std::count(order.begin(), order.begin() + static_cast<long>(i), order[i]) > 0;
            if (repeated) {
                EXPECT_EQ(order[i], order.front()) << seed;
            }
        }
    }
}

TEST(LevelGenerator, TwoBlockTierRepeatsTheFirstThreeTimes) {
    TestWorld t;
    t.Block("a", 1, &t.easy);
    t.Block("b", 1, &t.easy);
    auto d = t.Description(5);
    d.UseTierTypesOf.Set(&t.easy, 99);
    engine::Random::InitState(4);
    LogCapture log;
    // A block is drawn once per level, so two blocks fill two slots and the other three rolls
    // fail. The order is a, b, a, a, a or b, a, b, b, b, depending on the seed.
    const auto order = BlockOrder(Generate(t, d));
    ASSERT_EQ(order.size(), 5u);
    EXPECT_NE(order[0], order[1]);
    EXPECT_EQ(order[2], order[0]);
    EXPECT_EQ(order[3], order[0]);
    EXPECT_EQ(order[4], order[0]);
    EXPECT_EQ(log.Count("Cannot chose level block in the tier bucket"), 3);
}

TEST(LevelGenerator, EmptyTierBorrowsOnlyFromEarlierTiers) {
    TestWorld t;
    // The order in which tiers are put into the world matters, as an empty tier borrows from those
    // listed before it. Here hard comes first.
    t.world.levelBlocks.Set(&t.hard, {});
    t.Block("easy0", 1, &t.easy);
    t.Block("medium0", 1, &t.medium);
    t.world.levelBlocks.Set(&t.hard, {});  // already listed first: nothing earlier to borrow
    TestWorld u;
    u.Block("easy0", 1, &u.easy);
    u.Block("medium0", 1, &u.medium);
    // A null entry is reported and does not count as a block, so the tier is empty after all and
    // has to borrow.
    u.world.levelBlocks.Set(&u.hard, {nullptr});  // listed last: borrows easy and medium

    auto onlyHard = [](TestWorld& w) {
        auto d = w.Description(2);
        d.UseTierTypesOf.Set(&w.hard, 99);
        return d;
    };
    engine::Random::InitState(9);
    {
        LogCapture log;
        EXPECT_TRUE(Generate(t, onlyHard(t)).empty());
        EXPECT_EQ(log.Count("Tier has no level blocks available trying to add previous blocks"), 1);
        EXPECT_EQ(log.Count("No segments created"), 1);
    }
    {
        LogCapture log;
        const auto order = BlockOrder(Generate(u, onlyHard(u)));
        // Compared as sets, because the seed decides which of the two borrowed blocks comes first.
        // With two slots and two blocks, both must appear.
        EXPECT_EQ(std::set<std::string>(order.begin(), order.end()),
                  (std::set<std::string>{"easy0", "medium0"}));
        EXPECT_EQ(log.Count("A Level block was null in world test_world- Tier hard"), 1);
    }
}

TEST(LevelGenerator, PowerUpsStayOnlyInTheChosenBlock) {
    TestWorld t;
    // All the blocks carry a power-up, so a block that ends up with none shows that the generator
    // took it out.
    for (int i = 0; i < 6; ++i) {
        auto& block = t.Block(std::string("b") + std::to_string(i), 1, &t.easy);
        block.segments[0].PickUps.push_back({{1}, &t.power, {0, 0, 10}});
    }
    auto& bespoke = t.Block("bespoke", 1, nullptr);
    // Placed at the end, the bespoke block lands in slot 4 of a five-block level, which gives the
    // keeper index in the first two cases.
    bespoke.locationInLevel = LocationInLevel::End;
    bespoke.segments[0].PickUps.push_back({{1}, &t.power, {0, 0, 10}});

    struct Case {
        int blocks;
        const LevelBlock* levelBlock;
        bool hasPowerup;
        int keeper;  // index of the only block keeping power-ups, -1 for none
    };
    // A bespoke block keeps its power-up whatever `HasPowerup` says. Without one, the keeper is
    // the middle block: 4 / 2 = 2 and 5 / 2 = 2 in whole numbers. With neither, no power-up stays.
    for (const Case& c : {Case{5, &bespoke, false, 4}, Case{5, &bespoke, true, 4}, Case{4, nullptr, true, 2},
                          Case{5, nullptr, true, 2}, Case{4, nullptr, false, -1}}) {
        auto d = t.Description(c.blocks);
        d.UseTierTypesOf.Set(&t.easy, 99);
        d.levelBlock = c.levelBlock;
        d.HasPowerup = c.hasPowerup;
        engine::Random::InitState(21);
        const auto level = Generate(t, d);
        ASSERT_EQ(static_cast<int>(level.size()), c.blocks);
        if (c.levelBlock) {
            EXPECT_EQ(BlockOf(level[4]), "bespoke");
        }
        for (int i = 0; i < c.blocks; ++i)
            EXPECT_EQ(CountObjects(level[static_cast<size_t>(i)], IsPickUp), i == c.keeper ? 1 : 0)
                << c.blocks << " blocks, block " << i;
    }
}

TEST(LevelGenerator, BespokeSlotFollowsItsLocation) {
    TestWorld t;
    for (int i = 0; i < 6; ++i) t.Block(std::string("b") + std::to_string(i), 1, &t.easy);
    auto& bespoke = t.Block("bespoke", 1, nullptr);
    // Middle is half the number of blocks, rounded down, so both 5 and 4 give slot 2. End is the
    // last slot, 4 - 1 = 3.
    for (auto [location, blocks, slot] :
         {std::tuple{LocationInLevel::Beginning, 5, 0}, std::tuple{LocationInLevel::Middle, 5, 2},
          std::tuple{LocationInLevel::Middle, 4, 2}, std::tuple{LocationInLevel::End, 4, 3}}) {
        bespoke.locationInLevel = location;
        auto d = t.Description(blocks);
        d.UseTierTypesOf.Set(&t.easy, 99);
        d.levelBlock = &bespoke;
        const auto order = BlockOrder(Generate(t, d));
        ASSERT_EQ(static_cast<int>(order.size()), blocks);
        EXPECT_EQ(order[static_cast<size_t>(slot)], "bespoke");
    }
    // An incapable bespoke block is left out silently.
    bespoke.InvertedGround = true;
    auto d = t.Description(3);
    d.UseTierTypesOf.Set(&t.easy, 99);
    d.levelBlock = &bespoke;
    // The slot meant for the bespoke block is not lost: a block from the easy tier fills it, and
    // the level still has three.
    const auto order = BlockOrder(Generate(t, d));
    EXPECT_EQ(std::count(order.begin(), order.end(), "bespoke"), 0);
    EXPECT_EQ(order.size(), 3u);
}

TEST(LevelGenerator, GemWaitsForItsSegmentAndAppearsOnce) {
    TestWorld t;
    for (int i = 0; i < 3; ++i) {
        auto& block = t.Block("g" + std::to_string(i), 3, &t.easy);
        block.segments[1].PickUps.push_back({{1}, &t.gem, {0, 0, 10}});
    }
    auto d = t.Description(3);
    d.UseTierTypesOf.Set(&t.easy, 99);
    d.SpawnStartCamera = true;
    // The start segment is index 0, and each block of three has a gem in its middle segment, so
    // gems could stand at 2, 5 and 8. The first place at or after 6 is 8, and those at 2 and 5
    // must be gone.
    d.GemAtSegment = 6;
    for (uint64_t seed = 1; seed < 6; ++seed) {
        engine::Random::InitState(seed);
        const auto level = Generate(t, d);
        ASSERT_EQ(level.size(), 10u);
        EXPECT_EQ(level[0].ParentLevelBlock, "Start Segment");
        for (size_t i = 0; i < level.size(); ++i)
            EXPECT_EQ(CountObjects(level[i], IsPickUp), i == 8 ? 1 : 0) << i;
    }
    // From segment 0 on, the first gem met is kept. The count of one shows that the later ones are
    // dropped once it has been placed.
    d.GemAtSegment = 0;
    int gems = 0;
    for (const auto& s : Generate(t, d)) gems += CountObjects(s, IsPickUp);
    EXPECT_EQ(gems, 1);
}

TEST(LevelGenerator, AtMostOnePremadeStretchAfterABlockWithoutRecentPickUps) {
    TestWorld t;
    // With the chance at its maximum, whether a stretch appears depends on the generator's other
    // rules and not on luck.
    t.world.premadeEnvBetweenLevelBlockChance = 1.0f;
    for (int i = 0; i < 4; ++i) {
        auto& block = t.Block("p" + std::to_string(i), 4, &t.easy);
        // Half of the blocks end with a token, so some block ends have a recent pickup behind them
        // and others do not.
        if (i < 2) block.segments[3].PickUps.push_back({{1}, &t.token, {0, 0, 10}});
    }
    auto d = t.Description(4);
    d.UseTierTypesOf.Set(&t.easy, 99);
    for (uint64_t seed = 1; seed < 8; ++seed) {
        engine::Random::InitState(seed);
        const auto level = Generate(t, d);
        int premade = 0;
        size_t at = 0;
        for (size_t i = 0; i < level.size(); ++i)
            if (level[i].ParentLevelBlock == "Premade segment") {
                ++premade;
                // Zero stands for "none found yet", which works because a block of four segments
                // comes before the first stretch.
                if (!at) at = i;
            }
        EXPECT_EQ(premade, 2);  // one stretch of the two-piece premade family
        EXPECT_EQ(at, 4u);      // after block 0: the level had only four segments then
    }
    // With several stretches allowed, every stretch still needs six quiet segments before it.
    t.world.canSeeMultiPremadeBetweenLevelBlock = true;
    for (uint64_t seed = 1; seed < 8; ++seed) {
        engine::Random::InitState(seed);
        const auto level = Generate(t, d);
        int stretches = 0;
        for (size_t i = 0; i < level.size(); ++i) {
            // Skips ordinary segments, and premade ones that follow another premade one, so that
            // the first segment of each stretch is what gets examined.
            if (level[i].ParentLevelBlock != "Premade segment" ||
                (i > 0 && level[i - 1].ParentLevelBlock == "Premade segment"))
                continue;
            ++stretches;
            // Looks at the six segments before the stretch: for one starting at 10, those are 4 to
            // 9. When it starts below 7 the loop does not run, since a stretch early in the level
            // is allowed without six segments behind it.
            for (size_t k = i >= 7 ? i - 6 : i; k < i; ++k) {
                EXPECT_EQ(CountObjects(level[k], IsPickUp), 0) << seed;
            }
        }
        EXPECT_GE(stretches, 1) << seed;
    }
    // With the tokens gone no block end is held back. The chance is still 1, so the count below
    // holds without seeding again.
    for (auto& block : t.blocks) block.segments[3].PickUps.clear();
    int premadeSegments = 0;
    for (const auto& s : Generate(t, d)) premadeSegments += s.ParentLevelBlock == "Premade segment";
    EXPECT_EQ(premadeSegments, 8);  // a two-piece stretch after each of the four blocks
}

TEST(LevelGenerator, LevelShapeLabelsAndFirstSegmentPieces) {
    TestWorld t;
    t.Block("only", 2, &t.easy);
    auto d = t.Description(1);
    d.UseTierTypesOf.Set(&t.easy, 99);
    d.SpawnStartCamera = true;
    d.PortalTo = &t.worldType;
    engine::Random::InitState(2);
    const auto level = Generate(t, d);
    // One start segment, two from the block and one last segment for the portal.
    ASSERT_EQ(level.size(), 4u);
    EXPECT_EQ(level[0].ParentLevelBlock, "Start Segment");
    // `rfind` with position 0 tests the beginning of the label. What follows "Mirroring" is left
    // open.
    EXPECT_EQ(level[1].ParentLevelBlock.rfind("only, segment #0 Mirroring ", 0), 0u);
    EXPECT_EQ(level[3].ParentLevelBlock, "Last Segment");
    // Lists the asset paths in order. An object without an asset becomes "-", so it shows up in
    // the comparison and is not a null access.
    auto paths = [](const LevelSegment& s) {
        std::vector<std::string> out;
        for (const auto& o : s.ObjectsInSegment)
            out.push_back(o->assetReference ? o->assetReference->path : "-");
        return out;
    };
    EXPECT_EQ(paths(level[0]),
              (std::vector<std::string>{"test#start_0", "test#camera", "test#spawner", "test#entrance"}));
    EXPECT_EQ(paths(level[3]), (std::vector<std::string>{"test#end_0", "test#portal"}));

    d.PortalTo = nullptr;
    d.SpawnStartCamera = false;
    const auto plain = Generate(t, d);
    ASSERT_EQ(plain.size(), 2u);
    // Without a start segment the entrance is not lost: it becomes the last object of the level's
    // first segment, which now belongs to the block.
    EXPECT_EQ(plain[0].ObjectsInSegment.back()->assetReference->path, "test#entrance");
    EXPECT_NE(plain[1].ParentLevelBlock, "Last Segment");
}

TEST(LevelGenerator, NegativeWeightDoesNotRaiseLaterTiers) {
    TestWorld t;
    t.Block("easy0", 1, &t.easy);
    for (int i = 0; i < 5; ++i) t.Block("hard" + std::to_string(i), 1, &t.hard);
    auto d = t.Description(5);
    // Added up plainly, -50 and 99 would end at 49, and higher rolls would find no tier. Five hard
    // blocks in five slots with no failed draw show that the negative weight takes nothing away
    // from the hard tier.
    d.UseTierTypesOf.Set(&t.easy, -50);
    d.UseTierTypesOf.Set(&t.hard, 99);
    d.UseTierTypesOf.Set(&t.medium, 99);  // not in the world: skipped
    for (uint64_t seed = 1; seed < 10; ++seed) {
        engine::Random::InitState(seed);
        LogCapture log;
        const auto order = BlockOrder(Generate(t, d));
        EXPECT_EQ(order.size(), 5u);
        EXPECT_EQ(std::count(order.begin(), order.end(), "easy0"), 0);
        EXPECT_EQ(log.Count("Cannot chose level block"), 0);
    }
}

TEST(LevelGenerator, BrokenDescriptionsGiveEmptyLevels) {
    TestWorld t;
    t.Block("b", 1, &t.easy);
    // Filled beforehand, so the checks for emptiness prove that the generator clears the list even
    // when it gives up early.
    std::vector<LevelSegment> out(3);
    LogCapture log;
    LevelDescription noTheme;
    t.generator.Generate(noTheme, out);
    EXPECT_TRUE(out.empty());
    SO_WorldDataTypes elsewhere{"elsewhere", 99, ""};
    auto d = t.Description(2);
    d.Theme = &elsewhere;
    t.generator.Generate(d, out);
    EXPECT_TRUE(out.empty());
    // One error for the description without a theme and one for the theme that is not among the
    // known worlds.
    EXPECT_EQ(log.Errors(), 2);

    // Tiers the world does not offer: nothing to draw, reported once, no crash.
    auto unknownTiers = t.Description(2);
    unknownTiers.UseTierTypesOf.Set(&t.hard, 50);
    LogCapture log2;
    t.generator.Generate(unknownTiers, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(log2.Count("No available level blocks found in level test_world at given tiers"), 1);
}

TEST(LevelGenerator, SameSeedSameLevel) {
    TestWorld t;
    for (int i = 0; i < 8; ++i) {
        auto& block = t.Block(std::string("s") + std::to_string(i), 2, &t.easy);
        // Spreads the obstacle over the lanes: `i % 3 - 1` gives -1, 0, 1 and then starts again.
        // Levels with other blocks thus tend to differ in positions too.
        block.segments[0].Obstacles.push_back({{1}, &t.low, {static_cast<float>(i % 3 - 1), 0, 10}});
    }
    auto d = t.Description(6);
    d.UseTierTypesOf.Set(&t.easy, 99);
    // Joins the labels, asset paths and x positions in order, so a change of block, piece or lane
    // alters the text.
    auto signature = [&] {
        std::string text;
        for (const auto& s : Generate(t, d)) {
            text += s.ParentLevelBlock + ";";
            for (const auto& o : s.ObjectsInSegment)
                text += o->assetReference->path + std::to_string(o->Position.x);
        }
        return text;
    };
    engine::Random::InitState(77);
    const auto first = signature();
    // The first level used up random numbers, so the seed must be set again for the second to
    // begin from the same state.
    engine::Random::InitState(77);
    EXPECT_EQ(signature(), first);
}
