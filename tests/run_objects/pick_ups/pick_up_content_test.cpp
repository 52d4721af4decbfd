#include "run_objects/pick_ups/pick_up_content.h"

#include <gtest/gtest.h>

#include "foundation/shared_assets.h"
#include "run_objects/pick_ups/pick_up_data.h"
#include "run_objects/run_objects_fixture.h"

namespace {

using PickUpContentTest = RunObjectsTest;

TEST_F(PickUpContentTest, AuthoredContentLoads) {
    PickUpContent pickUps;
    ASSERT_TRUE(pickUps.Load());
    PowerUpContent powerUps;
    ASSERT_TRUE(powerUps.Load(pickUps));
    const PickUpType* token = pickUps.Find("token");
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(pickUps.consumableEvents.front(), std::make_pair(token, std::string("OnTokenCollected")));
    EXPECT_EQ(pickUps.powerUpEvents.size(), 4u);
    EXPECT_GT(powerUps.DurationOf(pickUps.Find("flying"), 0), 0);
    EXPECT_TRUE(logged.empty());

    PickUpCollectorSettings settings = pickUps.BindCollectorSettings();
    const float before = settings.SoftPickUpRange();
    SharedAssets::FindFloat(pickUps.softPickUpRangeVariable)->RuntimeValue += 2;
    EXPECT_FLOAT_EQ(settings.SoftPickUpRange(), before + 2);
}

struct BadDocument {
    const char* json;
    const char* error;
};

class PickUpContentErrors : public ::testing::TestWithParam<BadDocument> {};

TEST_P(PickUpContentErrors, AreNamedAndLeaveTheDefaults) {
    PickUpContent content;
    std::string error;
    EXPECT_FALSE(content.Read(engine::Json::parse(GetParam().json), error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_TRUE(content.kinds.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PickUpContentErrors,
    ::testing::Values(BadDocument{"[]", "must be an object"}, BadDocument{"{}", "\"kinds\""},
                      BadDocument{R"({"kinds":["a","a"]})", "listed twice"},
                      BadDocument{R"({"kinds":["a"],"consumableEvents":{"b":"E"}})", "unknown kind \"b\""},
                      BadDocument{R"({"kinds":["a"],"powerUpEvents":{"a":3}})", "must be a name"},
                      BadDocument{R"({"kinds":["a"],"reach":{"defaultPickUpRange":-1}})",
                                  "must not be negative"},
                      BadDocument{R"({"kinds":["a"],"pickablesMoveSpeed":"fast"})", "must be a number"}));

TEST(PowerUpContentErrors, BadValuesAreNamed) {
    PickUpContent kinds;
    std::string error;
    ASSERT_TRUE(kinds.Read(engine::Json::parse(R"({"kinds":["magnet"]})"), error));
    const std::pair<const char*, const char*> cases[] = {
        {R"({"durations":{"magnet":0}})", "positive number"},
        {R"({"durations":{"shield":3}})", "unknown kind \"shield\""},
        {R"({"flying":{"downFlySpeed":0}})", "must be positive"},
        {R"({"flying":{"randomAmountPerSpawnCycle":[9,2]}})", "min <= max"},
    };
    for (auto& [json, expected] : cases) {
        PowerUpContent content;
        error.clear();
        EXPECT_FALSE(content.Read(engine::Json::parse(json), kinds, error)) << json;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

}  // namespace

namespace {

using PickUpDataTest = RunObjectsTest;

TEST_F(PickUpDataTest, LoadsEveryTemplateAsynchronouslyAndUnloadsThem) {
    PickUpType token{"token"}, gem{"gem"};
    PickUpData data;
    data.availablePickUps.Add(&token, ResourceAsset("pickups/pickups.json"));
    data.availablePickUps.Add(&gem, ResourceAsset("powerups/powerups.json"));
    data.LoadAll();
    RunFrames(5);
    EXPECT_NE(data.availablePickUps.Find(&token)->GetResourceAsset(), nullptr);
    EXPECT_NE(data.availablePickUps.Find(&gem)->GetResourceAsset(), nullptr);
    data.UnloadAll();
    EXPECT_EQ(data.availablePickUps.Find(&token)->GetResourceAsset(), nullptr);
}

}  // namespace
