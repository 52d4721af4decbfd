/*
 * Checks the level content as a whole: that the pack loads, that levels can be generated from it,
 * and that faults in it are reported by file and field. The first tests read the pack as it is.
 * The later ones work on a `ContentCopy`, spoil something in it and then run the same loader or
 * check. Problems are gathered in a list, so one run can report many of them, and the tests search
 * the joined text for the expected lines.
 */
#include "levels/level_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "level_test_world.h"
#include "levels/level_content_check.h"
#include "platform/content.h"
#include "platform/random.h"
#include "support/content_copy.h"
#include "support/json_mutations.h"

using namespace level_test;

namespace {
/// Every problem of a check, one "file: field: problem" a line.
std::string Text(const ContentProblems& problems) {
    std::string text;
    for (const auto& p : problems) text += p.Text() + "\n";
    return text;
}
}  // namespace

TEST(LevelContentPack, LoadsCleanlyAndMeetsTheCheck) {
    LogCapture log;
    LevelContent content;
    ContentProblems problems;
    // The loader and the check are run apart, each with its own problem list, so a failure shows
    // which of the two objected.
    EXPECT_TRUE(LoadLevelContent(content, problems));
    for (const auto& p : problems) ADD_FAILURE() << p.Text();
    ContentProblems checked;
    CheckLevelContent(checked);
    EXPECT_TRUE(checked.empty()) << Text(checked);

    // The shape the game is designed around.
    EXPECT_GE(content.worlds.size(), 3u);
    EXPECT_GE(content.tierBuckets.buckets.size(), 12u);
    EXPECT_FALSE(content.gemData.gemPickupTiers.empty());
    EXPECT_FALSE(content.gemData.allGemMultiplierStats.empty());
    EXPECT_GE(content.bespokeUXs.size(), 2u);
    ASSERT_NE(content.tutorial.Theme, nullptr);
    for (const auto& world : content.worlds) {
        int demandingTiers = 0;
        // Counts the tiers that hold at least eight blocks, as the comparison adds 1 or 0. A world
        // needs three such tiers, so that a level can draw many blocks before it has to repeat
        // one.
        for (const auto& [tier, blocks] : world.AvailableLevelBlocks()) demandingTiers += blocks.size() >= 8;
        EXPECT_GE(demandingTiers, 3) << world.name;
        // Looks up the world's families for the kind that the generator uses in the middle. The
        // assertion on null must come before the size is read.
        const auto* middle = world.AvailableEnvironments().Find(content.generator.singleEmptyMiddleSegment);
        ASSERT_NE(middle, nullptr);
        EXPECT_GE(middle->size(), 2u) << world.name;
    }
}

TEST(LevelContentPack, EveryWorldAndLevelGeneratesGroundUnderEverySegment) {
    const LevelContent& content = StaticLevelContent();
    LogCapture log;
    for (const auto& [world, catalogue] : content.allWorldsData.allWorldDataReferences) {
        for (int level = 0; level < 14; ++level) {
            // The seed comes from level and world, so a failing pair can be replayed by itself.
            // Level 2 in a world with ID 3 uses 2 * 31 + 3 = 65.
            engine::Random::InitState(static_cast<uint64_t>(level * 31 + world->worldID));
            LevelDescription d;
            d.Theme = world;
            d.NumLevelBlocks = content.tierBuckets.GetDesiredLevelBlocksCountAt(level);
            d.UseTierTypesOf = content.tierBuckets.GetPossibleTiers(level, level);
            // The extras follow a cycle of three so that they are tried apart: levels 1, 4, 7 and
            // so on ask for a power-up, levels 2, 5, 8 and so on for a portal, and level 0 has the
            // start camera.
            d.HasPowerup = level % 3 == 1;
            d.GemAtSegment = 3;
            d.SpawnStartCamera = level == 0;
            d.PortalTo = level % 3 == 2 ? world : nullptr;
            std::vector<LevelSegment> segments;
            content.generator.Generate(d, segments);
            // A block gives one segment or more, so fewer segments than blocks would mean that a
            // slot was left empty.
            ASSERT_GE(segments.size(), static_cast<size_t>(d.NumLevelBlocks))
                << world->name << " level " << level;
            for (const auto& segment : segments) {
                // Must stop the test when it fails, since the next line reads the first object.
                ASSERT_FALSE(segment.ObjectsInSegment.empty());
                EXPECT_NE(segment.ObjectsInSegment[0]->assetReference, nullptr) << segment.ParentLevelBlock;
                for (const auto& object : segment.ObjectsInSegment)
                    EXPECT_NE(object->assetReference, nullptr) << segment.ParentLevelBlock;
            }
        }
    }
    EXPECT_EQ(log.Errors(), 0);
    // Stricter than the count of errors above: a line of any kind logged during generation fails
    // the test and is shown.
    for (const auto& line : log.lines) ADD_FAILURE() << line.text;
}

TEST(LevelContentPack, TheCheckNamesABlockWithoutAWayThrough) {
    ContentCopy copy;
    // Three walls at the same z close lanes -1, 0 and 1 together, so there is no lane left to run
    // through.
    copy.Write("levels/blocks/steady/steady_no_way.json", R"({
      "name": "steady_no_way", "Tier": "tier_steady", "locationInLevel": "Random", "InvertedGround": false,
      "segments": [{"Obstacles": [
        {"itemID": 1, "Size": "wall", "Position": [-1, 0, 15]},
        {"itemID": 2, "Size": "wall", "Position": [0, 0, 15]},
        {"itemID": 3, "Size": "wall", "Position": [1, 0, 15]}], "PickUps": []}]})");
    // The way through is judged per world, and the expected message names in_candy. The block
    // therefore has to be listed there as well as written.
    copy.ListBlock("worlds/in_candy.json", "tier_steady", "steady_no_way");
    ContentProblems problems;
    LogCapture log;
    CheckLevelContent(problems);
    const std::string message = Text(problems);
    EXPECT_NE(message.find("level block steady_no_way: segments: no way through in world in_candy"),
              std::string::npos)
        << message;
}

TEST(LevelContentPack, TheCheckReportsFileFieldAndProblem) {
    ContentCopy copy;
    // This file is broken but not added to a world's list, while `gentle_missing` below is listed
    // without having a file. The two faults must be found independently.
    copy.Write("levels/blocks/gentle/gentle_broken.json", R"({
      "name": "gentle_broken", "Tier": "tier_gentle",
      "segments": [{"Obstacles": [{"itemID": 1, "Size": "huge", "Position": [0, 0, 15]},
                                  {"itemID": 2, "parentID": 2, "Size": "low", "Position": [3, 0, 40]},
                                  {"itemID": 3, "Size": "low", "Position": [0, 0, 400]}]}]})");
    copy.ListBlock("worlds/in_forest.json", "tier_gentle", "gentle_missing");
    // Holds three separate faults: a pickup tier of 0, a required score that falls from 500 to 400
    // in the second row, and a negative gem amount in the third.
    copy.Write("levels/gem_tiers.json", R"({"gemPickupTiers": [8, 0],
      "allGemMultiplierStats": [{"Level": 1, "scoreRequired": 500, "gemAmount": 1},
                                {"Level": 2, "scoreRequired": 400, "gemAmount": 2},
                                {"Level": 3, "scoreRequired": 900, "gemAmount": -1}]})");
    copy.Write("levels/speed_up.json",
               R"({"maxTimeScale": 2, "timeScaleMultiplier": 0.9, "minLevelToStart": -1})");
    ContentProblems problems;
    LogCapture log;
    CheckLevelContent(problems);
    const std::string message = Text(problems);
    // All these lines must come from one run, so a fault may not stop the check. The numbering
    // differs between messages: "obstacle 2" is the second entry, with lane 3 and z 40, while
    // "Obstacles[2]" counts from zero and is the third, with z 400.
    for (const char* expected :
         {"levels/blocks/gentle/gentle_broken.json: segments[0].Obstacles[0].Size: unknown size 'huge'",
          "worlds/in_forest.json: levelBlocks.tier_gentle: unknown level block \"gentle_missing\"",
          "level block gentle_broken: item 2.parentID: an object cannot be its own parent",
          "level block gentle_broken: segments[0] obstacle 2: lane must be -1, 0 or 1",
          "levels/blocks/gentle/gentle_broken.json: segments[0].Obstacles[2].Position: expected 3 numbers, "
          "each from "
          "-100 to 100",
          "level block gentle_broken: segments[0] obstacle 2: z must lie within the segment (0 to 30)",
          "levels/gem_tiers.json: gemPickupTiers[1]: expected a whole number from 1 to 1000, not 0",
          "levels/gem_tiers.json: allGemMultiplierStats[1]: Level and scoreRequired must rise from row to "
          "row",
          "levels/gem_tiers.json: allGemMultiplierStats[2].gemAmount: expected a whole number from 0 to "
          "1000, not -1",
          "levels/speed_up.json: maxTimeScale: expected a number from 1 to 1.5, not 2",
          "levels/speed_up.json: timeScaleMultiplier: expected a number from 1 to 2, not 0.9",
          "levels/speed_up.json: minLevelToStart: expected a whole number from 0 to 1000, not -1"})
        EXPECT_NE(message.find(expected), std::string::npos) << expected << "\n" << message;
}

TEST(LevelContentPack, ABonusTableOfOneRowIsRefused) {
    // The game-over count takes its length from the second row.
    ContentCopy copy;
    // Edits one field and leaves the rest of the file as it was. The single row is valid by
    // itself, so the number of rows is what is refused.
    copy.Edit("levels/gem_tiers.json", [](engine::Json& json) {
        json["allGemMultiplierStats"] =
            engine::Json::parse(R"([{"Level": 1, "scoreRequired": 100, "gemAmount": 1}])");
    });
    ContentProblems problems;
    LogCapture log;
    CheckLevelContent(problems);
    const std::string message = Text(problems);
    EXPECT_NE(message.find("levels/gem_tiers.json: allGemMultiplierStats: at least two rows are needed"),
              std::string::npos)
        << message;
}

TEST(LevelContentPack, ShortStreamingDistancesAreRefused) {
    ContentCopy copy;
    std::ifstream in(engine::Content::Root() + "/levels/generator.json");
    auto json = engine::Json::parse(in);
    // Both distances are spoiled in the same file, and each must be reported under its own field
    // name.
    json["canSeeFar"] = 30;
    json["canSeeNear"] = -10;
    copy.Write("levels/generator.json", json.dump());
    ContentProblems problems;
    LogCapture log;
    CheckLevelContent(problems);
    const std::string message = Text(problems);
    EXPECT_NE(message.find("levels/generator.json: canSeeNear:"), std::string::npos) << message;
    EXPECT_NE(message.find("levels/generator.json: canSeeFar:"), std::string::npos) << message;
}

// Any field of any level file, swapped for null or a value of another shape, is a noted problem:
// nothing throws out of the loader (the game reads these files at start). Lists are entered at
// their first element only, as the pack is loaded for each case.
TEST(LevelContentPack, NoShapeOfAnyFieldThrowsOutOfTheLoader) {
    ContentCopy copy;
    LogCapture log;
    // One block and one world are enough to sweep their formats; the pack is loaded for every case.
    for (const auto& block : engine::Content::List("levels/blocks"))
        if (block != "levels/blocks/gentle/gentle_first_hop.json")
            std::filesystem::remove(copy.dir() / block);
    // Cuts the list of worlds down to in_forest. `remove_if` moves the entries to keep to the
    // front, and `erase` then drops the tail.
    copy.Edit("worlds/all_worlds.json", [](engine::Json& all) {
        auto& worlds = all["allWorldDataReferences"];
        worlds.erase(std::remove_if(worlds.begin(), worlds.end(),
                                    [](const engine::Json& w) { return w["key"] != "in_forest"; }),
                     worlds.end());
    });
    // Lets go of the loaded file, so that the next load reads the shortened list from disk.
    engine::Content::Release("worlds/all_worlds.json");
    for (const char* path :
         {"levels/kinds.json", "worlds/world_types.json", "worlds/all_worlds.json", "worlds/in_forest.json",
          "levels/generator.json", "levels/tier_buckets.json", "levels/gem_tiers.json",
          "levels/world_unlock.json", "levels/tutorial.json", "levels/blocks/gentle/gentle_first_hop.json",
          "levels/BespokeUXs/gem_garden_third_play.json"}) {
        // Takes a copy of the JSON, not a reference: it has to outlive the release of the loaded
        // file and serve to restore it after the sweep.
        const engine::Json original = engine::Content::Load(path)->json.value();
        json_mutations::ForEach(original, {.everyElement = false, .everyShape = false},
                                [&](const std::string& pointer, const engine::Json& mutated) {
                                    // The order matters: write the changed file, release the
                                    // loaded one, then load. Without the release the loader could
                                    // be handed the earlier content and the case would test
                                    // nothing.
                                    copy.Write(path, mutated.dump());
                                    engine::Content::Release(path);
                                    LevelContent content;
                                    ContentProblems problems;
                                    // The result of the load is not looked at, as the one thing
                                    // asked here is that no exception escapes.
                                    EXPECT_NO_THROW(LoadLevelContent(content, problems)) << path << pointer;
                                });
        // Puts the file back before the next path is swept, so that each case has a single changed
        // field in the whole pack.
        copy.Write(path, original.dump());
        engine::Content::Release(path);
    }
}
