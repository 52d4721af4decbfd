// `tumbleway-tool content check` against broken copies of the content pack: each broken file is
// refused with its file and field named, and the game started on the same content logs the
// problem and plays on. Both programs run as the player and CI run them, as separate processes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "support/command_run.h"
#include "support/content_copy.h"

namespace {
// The assignment in front of the command sets the variable for that one process, so the test's own
// environment stays as it is and cases cannot affect each other.
std::string ContentCheck(const ContentCopy& copy) {
    return "TW_CONTENT_DIR='" + copy.dir().string() + "' '" TW_TOOL_PROGRAM "' content check";
}

// The save folder lies inside the content copy, so the run starts without an earlier case's save
// and stays away from the player's own. The fixed seed and frame count make each case play the
// same run.
std::string PlayHeadless(const ContentCopy& copy) {
    return "TW_CONTENT_DIR='" + copy.dir().string() +
           "' '" TW_GAME_PROGRAM "' --headless --autoplay --seed 1 " + "--frames 1500 --data-dir '" +
           (copy.dir() / "save").string() + "'";
}

/// Edits the list of environment pieces of a world's first middle family.
std::function<void(engine::Json&)> Pieces(const std::function<void(engine::Json&)>& change) {
    // The change is captured by value because the returned function is kept in the table long
    // after the lambda passed in is gone.
    return [change](engine::Json& world) {
        for (auto& entry : world["environmentReferences"])
            if (entry["key"] == "single_empty_middle") change(entry["value"][0]["allSegements"]);
    };
}

// The index 1 at the end is the piece that the four piece cases overwrite as p[1]; change both
// together.
const char* const kMiddlePiece = "environmentReferences.single_empty_middle[0].allSegements[1]";

// One row of the table: a single edit to a single file, and the message that edit must produce.
struct Mutation {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* file;
    std::function<void(engine::Json&)> change;  // null: the file is replaced by broken text
    std::string problem;                        // "file: field: what", as content check prints it
};

// Some rows lean on the shipped content. Setting a probability to 70 gives the expected sum of 90
// only while the others in that bucket add up to 20. Rows that edit by index but expect a name,
// such as levelBlocks[0] for tier_tutorial and allWorldDataReferences[2] for in_forest, need the
// content to keep its order. Changing the pack there means changing the row.
const Mutation kMutations[] = {
    // A piece of a world that is no record at all.
    {"PieceIsNull", "worlds/in_forest.json", Pieces([](engine::Json& p) { p[1] = nullptr; }),
     std::string("worlds/in_forest.json: ") + kMiddlePiece + ": expected an object, not null"},
    {"PieceIsANumber", "worlds/in_forest.json", Pieces([](engine::Json& p) { p[1] = 5; }),
     std::string("worlds/in_forest.json: ") + kMiddlePiece + ": expected an object, not a number"},
    {"PieceIsAText", "worlds/in_candy.json", Pieces([](engine::Json& p) { p[1] = "x"; }),
     std::string("worlds/in_candy.json: ") + kMiddlePiece + ": expected an object, not a text"},
    {"PieceIsAList", "worlds/in_crystal.json", Pieces([](engine::Json& p) { p[1] = engine::Json::array(); }),
     std::string("worlds/in_crystal.json: ") + kMiddlePiece + ": expected an object, not a list"},
    // Values of the wrong type.
    {"LaneWidthIsAText", "runner/character.json", [](engine::Json& j) { j["laneWidth"] = "wide"; },
     "runner/character.json: laneWidth: expected a number above 0 and at most 10, not a text"},
    {"TierListIsANumber", "worlds/in_candy.json", [](engine::Json& j) { j["levelBlocks"][0]["value"] = 5; },
     "worlds/in_candy.json: levelBlocks.tier_tutorial: expected a list, not a number"},
    {"BucketLevelIsAText", "levels/tier_buckets.json",
     [](engine::Json& j) { j["buckets"][0]["level"] = "0"; },
     "levels/tier_buckets.json: buckets[0].level: expected a whole number from 0 to 10000, not a text"},
    {"ObstaclesIsAnObject", "levels/blocks/gentle/gentle_first_hop.json",
     [](engine::Json& j) { j["segments"][0]["Obstacles"] = engine::Json::object(); },
     "levels/blocks/gentle/gentle_first_hop.json: segments[0].Obstacles: expected a list, not an object"},
    {"FogDistanceIsAText", "worlds/lighting/in_forest.json",
     [](engine::Json& j) { j["fogDistance"] = "far"; },
     "worlds/lighting/in_forest.json: fogDistance: expected 2 numbers, each from 0 to 1000, not \"far\""},
    // Values that parse but break the game.
    {"RunnerStandsStill", "runner/character.json", [](engine::Json& j) { j["characterSpeed"]["value"] = 0; },
     "runner/character.json: characterSpeed.value: expected a number above 0 and at most 100, not 0"},
    {"RunnerRunsBackwards", "runner/character.json",
     [](engine::Json& j) { j["characterSpeed"]["value"] = -5; },
     "runner/character.json: characterSpeed.value: expected a number above 0 and at most 100, not -5"},
    {"RunnerSpeedTheGameWouldNotUse", "runner/character.json",
     [](engine::Json& j) { j["characterSpeed"]["value"] = 12; },
     "runner/character.json: characterSpeed.value: must be 10, the authored value of RunnerSpeed that the "
     "game "
     "starts from, not 12"},
    {"TierWeightsShortOf100", "levels/tier_buckets.json",
     [](engine::Json& j) { j["buckets"][1]["probabilityList"][0]["probability"] = 70; },
     "levels/tier_buckets.json: buckets[1].probabilityList: the probabilities add up to 90, not 100"},
    {"RunnerSpeedOf1e308", "runner/character.json",
     [](engine::Json& j) { j["characterSpeed"]["value"] = 1e308; },
     "runner/character.json: characterSpeed.value: expected a number above 0 and at most 100, not 1e+308"},
    {"SeeNearFarBehind", "levels/generator.json", [](engine::Json& j) { j["canSeeNear"] = -1e30; },
     "levels/generator.json: canSeeNear: expected a number from -300 to 0, not -1e+30"},
    {"SeeNearAhead", "levels/generator.json", [](engine::Json& j) { j["canSeeNear"] = 20; },
     "levels/generator.json: canSeeNear: expected a number from -300 to 0, not 20"},
    {"PowerUpLasts9e18Seconds", "powerups/powerups.json",
     [](engine::Json& j) { j["durations"]["magnet"] = 9e18; },
     "powerups/powerups.json: durations.magnet: expected a number above 0 and at most 120, not 9e+18"},
    {"NoGapBetweenGems", "levels/gem_tiers.json", [](engine::Json& j) { j["gemPickupTiers"][0] = 0; },
     "levels/gem_tiers.json: gemPickupTiers[0]: expected a whole number from 1 to 1000, not 0"},
    {"OneBonusRow", "levels/gem_tiers.json",
     [](engine::Json& j) {
         // The right side builds a new list holding just the first row before the assignment
         // replaces the old one, so the file keeps a well-formed list that is merely one row too
         // short.
         j["allGemMultiplierStats"] = engine::Json::array({j["allGemMultiplierStats"][0]});
     },
     "levels/gem_tiers.json: allGemMultiplierStats: at least two rows are needed"},
    // Names that mean nothing.
    {"MisspeltKey", "pickups/pickups.json", [](engine::Json& j) { j["pickablesMoveSped"] = 3; },
     "pickups/pickups.json: pickablesMoveSped: unknown field"},
    {"UnknownSharedVariable", "runner/character.json",
     [](engine::Json& j) { j["characterSpeed"]["variable"] = "RunSpeed"; },
     "runner/character.json: characterSpeed.variable: unknown shared float 'RunSpeed'"},
    {"UnknownSize", "levels/blocks/gentle/gentle_first_hop.json",
     [](engine::Json& j) { j["segments"][0]["Obstacles"][0]["Size"] = "huge"; },
     "levels/blocks/gentle/gentle_first_hop.json: segments[0].Obstacles[0].Size: unknown size 'huge'"},
    {"UnknownSetPieceKind", "obstacles/set_pieces.json",
     [](engine::Json& j) { j["setPieces"][0]["kind"] = "spin"; },
     "obstacles/set_pieces.json: setPieces[0].kind: expected movement, enabler, animation or still, not "
     "\"spin\""},
    {"WorldOutsideTheContentFolder", "worlds/all_worlds.json",
     [](engine::Json& j) { j["allWorldDataReferences"][2]["value"] = "../../outside.json"; },
     "worlds/all_worlds.json: allWorldDataReferences.in_forest: expected a content path inside the content "
     "folder"},
    // A file that is not JSON.
    {"KindsAreNotJson", "levels/kinds.json", nullptr,
     "levels/kinds.json: (file): levels/kinds.json: not valid JSON"},
};

// Test listings name the case rather than dump its bytes.
void PrintTo(const Mutation& m, std::ostream* os) {
    *os << m.name;
}

// Runs once per row of the table, each row as a test with its own name, so one refused case does
// not hide the next.
class BrokenContent : public ::testing::TestWithParam<Mutation> {};

// Both programs get the same broken copy. The tool must refuse it with exit code 1, while the game
// must log the problem and still finish with 0.
TEST_P(BrokenContent, IsRefusedByNameAndTheGamePlaysOn) {
    const Mutation& m = GetParam();
    // A fresh copy for each case: damage from one row never reaches another, and the shipped pack
    // is not edited.
    ContentCopy copy;
    // An empty function tests as false, which selects the row whose file is replaced by JSON cut
    // off inside a list.
    if (m.change)
        copy.Edit(m.file, m.change);
    else
        copy.Write(m.file, "{\"sizeTypes\": [");

    const CommandRun check = RunCommand(ContentCheck(copy));
    EXPECT_FALSE(check.crashed) << check.output;
    EXPECT_EQ(check.exitCode, 1) << check.output;
    // The added newline pins the end of the message, so an expected "not 5" cannot match a line
    // that goes on to "not 50". The row with broken text leaves it out, because its expected text
    // stops at "not valid JSON" and more may follow on that line.
    EXPECT_NE(check.output.find(m.problem + (m.change ? "\n" : "")), std::string::npos)
        << "expected: " << m.problem << "\n"
        << check.output;
    EXPECT_EQ(check.output.find("content check passed"), std::string::npos);

    // The game's output is searched for the file and field alone. The inner find gives the first
    // ": ", the outer one starts two characters later and gives the second, and the text is cut
    // there. For the laneWidth row these are positions 21 and 32, which leaves
    // "runner/character.json: laneWidth".
    const CommandRun game = RunCommand(PlayHeadless(copy));
    EXPECT_FALSE(game.crashed) << game.output;
    EXPECT_EQ(game.exitCode, 0) << game.output;
    // The game names the same problem in its log (the unknown-kind cascade aside).
    EXPECT_NE(game.output.find(m.problem.substr(0, m.problem.find(": ", m.problem.find(": ") + 2))),
              std::string::npos)
        << game.output;
}

// Names each test after its row, so a failure or a filter shows PieceIsNull rather than a bare
// index.
INSTANTIATE_TEST_SUITE_P(Table, BrokenContent, ::testing::ValuesIn(kMutations),
                         [](const auto& param) { return std::string(param.param.name); });

// The counterpart to the table: an unedited copy must pass. Without it, a check that refused all
// content could still satisfy the broken cases on exit code.
TEST(ContentCheck, ShippedPackPassesAndPlays) {
    ContentCopy copy;
    const CommandRun check = RunCommand(ContentCheck(copy));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("content check passed"), std::string::npos) << check.output;
    const CommandRun game = RunCommand(PlayHeadless(copy));
    EXPECT_EQ(game.exitCode, 0) << game.output;
    // Exit code 0 is not enough here, since the game also ends with 0 on broken content; what
    // shows that the pack loads without trouble is a log with no error line.
    EXPECT_EQ(game.output.find("[error]"), std::string::npos) << game.output;
}
}  // namespace
