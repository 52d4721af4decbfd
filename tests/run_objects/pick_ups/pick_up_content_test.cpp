/*
 * Checks the loaders of the pick-up and power-up JSON documents. The authored documents must load
 * without a logged message, a bad value must be reported by file and field and leave the content
 * empty, and a document with changed values must not throw. Pick-ups are read first, because the
 * power-up loader takes the loaded kinds to check the names it meets.
 */
#include "run_objects/pick_ups/pick_up_content.h"

#include <gtest/gtest.h>

#include <ostream>

#include "foundation/shared_assets.h"
#include "run_objects/run_objects_fixture.h"
#include "support/json_mutations.h"

namespace {

using PickUpContentTest = RunObjectsTest;

TEST_F(PickUpContentTest, AuthoredContentLoads) {
    PickUpContent pickUps;
    ASSERT_TRUE(pickUps.Load());
    PowerUpContent powerUps;
    ASSERT_TRUE(powerUps.Load(pickUps));
    const PickUpType* token = pickUps.Find("token");
    ASSERT_NE(token, nullptr);
    // Compares the kind by address, so the event table must refer to the very object Find returns.
    // The token must also be the first entry.
    EXPECT_EQ(pickUps.consumableEvents.front(), std::make_pair(token, std::string("OnTokenCollected")));
    EXPECT_EQ(pickUps.powerUpEvents.size(), 4u);
    EXPECT_GT(powerUps.DurationOf(pickUps.Find("flying"), 0), 0);
    EXPECT_TRUE(logged.empty());

    // The settings hold a link to the shared variable rather than its number, so adding 2 to the
    // variable later shows through them.
    PickUpCollectorSettings settings = pickUps.BindCollectorSettings();
    const float before = settings.SoftPickUpRange();
    SharedAssets::FindFloat(pickUps.softPickUpRangeVariable)->RuntimeValue += 2;
    EXPECT_FLOAT_EQ(settings.SoftPickUpRange(), before + 2);
}

// Joins the problems one to a line, so a test can search for one among several and print them all
// when it fails.
std::string Text(const ContentProblems& problems) {
    std::string text;
    for (const auto& p : problems) text += p.Text() + "\n";
    return text;
}

// One faulty document and the report it must cause. The name becomes part of the test's name, so
// it must be unique and made of letters and digits.
struct BadDocument {
    const char* name;
    const char* json;
    const char* problem;  // "field: what"
};

// GoogleTest finds this by argument type and prints the case name in place of the struct's raw
// bytes. It has to stay in the struct's namespace.
void PrintTo(const BadDocument& d, std::ostream* os) {
    *os << d.name;
}

class PickUpContentErrors : public ::testing::TestWithParam<BadDocument> {};

TEST_P(PickUpContentErrors, AreNamedAndLeaveTheDefaults) {
    PickUpContent content;
    ContentProblems problems;
    EXPECT_FALSE(content.Read(engine::Json::parse(GetParam().json), problems));
    // A substring search, so a case may give just the start of a message. HugeReach, for one,
    // leaves out how the value 1e9 is printed.
    EXPECT_NE(Text(problems).find(std::string("pickups/pickups.json: ") + GetParam().problem),
              std::string::npos)
        << Text(problems);
    // Most documents here list a valid kind, yet it must not be kept: one bad field rejects the
    // whole document.
    EXPECT_TRUE(content.kinds.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PickUpContentErrors,
    ::testing::Values(
        BadDocument{"NotAnObject", "[]", "(file): expected a JSON object"},
        BadDocument{"NoKinds", "{}", "kinds: missing"},
        BadDocument{"KindTwice", R"({"kinds":["a","a"]})", "kinds[1]: kind 'a' is listed twice"},
        BadDocument{"EventOfUnknownKind", R"({"kinds":["a"],"consumableEvents":{"b":"E"}})",
                    "consumableEvents.b: unknown kind 'b'"},
        BadDocument{"EventNotAName", R"({"kinds":["a"],"powerUpEvents":{"a":3}})",
                    "powerUpEvents.a: expected a name, not a number"},
        BadDocument{"EventTheGameHasNot", R"({"kinds":["a"],"consumableEvents":{"a":"OnTokenCollectd"}})",
                    "consumableEvents.a: unknown shared event 'OnTokenCollectd'"},
        BadDocument{"ReachVariableIsAnEvent",
                    R"({"kinds":["a"],"reach":{"softPickUpRangeVariable":"OnHardHit"}})",
                    "reach.softPickUpRangeVariable: 'OnHardHit' is a shared event, not a float"},
        BadDocument{"NegativeReach", R"({"kinds":["a"],"reach":{"defaultPickUpRange":-1}})",
                    "reach.defaultPickUpRange: expected a number from 0 to 20, not -1"},
        BadDocument{"HugeReach", R"({"kinds":["a"],"reach":{"softPickUpRange":1e9}})",
                    "reach.softPickUpRange: expected a number from 0 to 20"},
        BadDocument{"MisspeltReach", R"({"kinds":["a"],"reach":{"softPickUpRang":1}})",
                    "reach.softPickUpRang: unknown field"},
        BadDocument{"SpeedNotANumber", R"({"kinds":["a"],"pickablesMoveSpeed":"fast"})",
                    "pickablesMoveSpeed: expected a number from 0 to 100, not a text"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PowerUpContentErrors, BadValuesAreNamed) {
    PickUpContent kinds;
    ContentProblems problems;
    // Magnet is the sole known kind, which makes shield an unknown one in the cases below.
    ASSERT_TRUE(kinds.Read(engine::Json::parse(R"({"kinds":["magnet"]})"), problems));
    // The duration range leaves out 0 and includes 120. A pair such as [9,2] has the right length
    // but the wrong order, while [1] fails on length.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"durations":{"magnet":0}})",
         "durations.magnet: expected a number above 0 and at most 120, not 0"},
        {R"({"durations":{"magnet":9e18}})", "durations.magnet: expected a number above 0 and at most 120"},
        {R"({"durations":{"shield":3}})", "durations.shield: unknown kind 'shield'"},
        {R"({"flying":{"downFlySpeed":0}})", "flying.downFlySpeed: expected a number above 0"},
        {R"({"flying":{"randomAmountPerSpawnCycle":[9,2]}})",
         "flying.randomAmountPerSpawnCycle: expected [min, max] with min <= max"},
        {R"({"flying":{"randomAmountPerSpawnCycle":[1]}})",
         "flying.randomAmountPerSpawnCycle: expected 2 numbers, each from 0 to 100"},
    };
    for (auto& [json, expected] : cases) {
        PowerUpContent content;
        // The list is shared by the cases, so an earlier case's report could otherwise satisfy a
        // later search.
        problems.clear();
        EXPECT_FALSE(content.Read(engine::Json::parse(json), kinds, problems)) << json;
        EXPECT_NE(Text(problems).find(std::string("powerups/powerups.json: ") + expected), std::string::npos)
            << Text(problems);
        EXPECT_TRUE(content.durations.empty());
    }
}

// Takes the authored documents as a base and reads many altered copies. The result of Read is
// ignored, since an altered copy may still be valid; what counts is that no exception escapes.
TEST(PickUpContentErrors, NoShapeOfAnyFieldThrowsOutOfTheLoaders) {
    const auto pickUps = engine::Content::Load(PickUpContent::kPath)->json.value();
    const auto powerUps = engine::Content::Load(PowerUpContent::kPath)->json.value();
    PickUpContent kinds;
    ContentProblems problems;
    // The kinds come from the unaltered document, so the power-up copies below are checked against
    // a full set of names.
    ASSERT_TRUE(kinds.Read(pickUps, problems));
    json_mutations::ForEach(pickUps, {}, [&](const std::string& pointer, const engine::Json& mutated) {
        PickUpContent read;
        ContentProblems found;
        EXPECT_NO_THROW(read.Read(mutated, found)) << pointer;
    });
    json_mutations::ForEach(powerUps, {}, [&](const std::string& pointer, const engine::Json& mutated) {
        PowerUpContent read;
        ContentProblems found;
        EXPECT_NO_THROW(read.Read(mutated, kinds, found)) << pointer;
    });
}

}  // namespace
