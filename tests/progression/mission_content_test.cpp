// The mission table as authored: the shipped one reads whole, and each kind of slip is named by
// row and field.
#include "progression/mission_content.h"

#include <gtest/gtest.h>

#include "economy/rewards/all_reward_types.h"
#include "outfits/outfit_bonus_content.h"
#include "progression/progression_content_check.h"

namespace {

// A valid row with two targets and two rewards. The slip cases each spoil one thing in a table
// built from it.
const char* kRow = R"({"ID": 1, "description": "DailyMission/JumpObstacles", "value": [5, 10],
    "achievementType": "DailyMission_Data_ObstacleAvoid", "secondaryAchivementID": "jump",
    "rewardType": "gem", "rewardValue": [10, 20]})";

// Builds two copies of the row, with IDs 1 and 2 because a table needs at least two missions and
// no ID twice, then applies the changes in order to the whole document.
engine::Json Table(std::vector<std::function<void(engine::Json&)>> changes) {
    engine::Json first = engine::Json::parse(kRow);
    engine::Json second = first;
    second["ID"] = 2;
    engine::Json doc = {{"dailyMissionData", {first, second}}};
    for (auto& change : changes) change(doc);
    return doc;
}

TEST(MissionContentTest, TheShippedTableReadsWithEveryRowAndEveryText) {
    ContentProblems problems;
    // The summary carries the row count, so this text has to follow when a mission is added to or
    // removed from the shipped table.
    EXPECT_EQ(CheckMissionContent(problems), "13 missions");
    for (const auto& p : problems) ADD_FAILURE() << p.Text();
}

TEST(MissionContentTest, SlipsAreNamedByRowAndField) {
    auto row = [](int i) {
        // The explicit reference return type matters: without it the lambda would return a copy of
        // the row, and the change would never reach the document.
        return [i](engine::Json& d) -> engine::Json& { return d["dailyMissionData"][i]; };
    };
    struct Case {
        std::function<void(engine::Json&)> change;
        const char* field;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {[](engine::Json& d) { d["dailyMissionData"].erase(1); }, "dailyMissionData",
         "at least two missions"},
        {[&](engine::Json& d) {
             // Row 0 keeps its two targets, so three in row 1 break the rule that rows have
             // equally many.
             row(1)(d)["value"] = {5, 10, 20};
         },
         "dailyMissionData[1].value", "expected 2 targets"},
        {[&](engine::Json& d) { row(1)(d)["rewardValue"] = {10}; }, "dailyMissionData[1].rewardValue",
         "expected 2 rewards"},
        {[&](engine::Json& d) { row(0)(d)["secondaryAchivementID"] = "magnet"; },
         "dailyMissionData[0].secondaryAchivementID", "unknown counter 'magnet'"},
        {[&](engine::Json& d) { row(0)(d)["achievementType"] = "AchievementData_PowerUp"; },
         "dailyMissionData[0].achievementType", "unknown daily counter kind"},
        {[&](engine::Json& d) {
             // Zero is the nearest value below the smallest allowed target of 1; the next case
             // covers a negative one. The field names the position inside the list as well as the
             // row.
             row(1)(d)["value"] = {0, 10};
         },
         "dailyMissionData[1].value[0]", "from 1"},
        {[&](engine::Json& d) {
             row(1)(d)["value"] = {-5, 10};
         },
         "dailyMissionData[1].value[0]", "from 1"},
        {[&](engine::Json& d) { row(0)(d).erase("rewardType"); }, "dailyMissionData[0].rewardType",
         "missing"},
        {[&](engine::Json& d) { row(0)(d)["rewardType"] = "hug"; }, "dailyMissionData[0].rewardType",
         "unknown reward kind"},
        {[&](engine::Json& d) { row(1)(d)["ID"] = 1; }, "dailyMissionData[1].ID", "listed twice"},
    };
    for (const Case& c : cases) {
        MissionContent content;
        ContentProblems problems;
        EXPECT_FALSE(content.Read(Table({c.change}), problems, StaticRewards())) << c.field;
        bool found = false;
        // The field must match exactly but the problem only in part, and further problems from the
        // same slip are allowed.
        for (const auto& p : problems)
            found |= p.field == c.field && p.problem.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << c.field << ": " << c.problem << "; got "
                           << (problems.empty() ? "" : problems[0].Text());
    }
}

TEST(MissionContentTest, AGoodTableKeepsItsRowsInAuthoredOrder) {
    MissionContent content;
    ContentProblems problems;
    ASSERT_TRUE(content.Read(Table({}), problems, StaticRewards()));
    // Stops the test here if the count is off, since the lines below index both rows.
    ASSERT_EQ(content.table.dailyMissionData.size(), 2u);
    EXPECT_EQ(content.table.dailyMissionData[1].ID, 2);
    // The kind written as text in the table has been resolved to an object, which gives the same
    // name back.
    EXPECT_EQ(content.table.dailyMissionData[0].achievementType->name(), "DailyMission_Data_ObstacleAvoid");
    EXPECT_EQ(content.table.TargetsPerRow(), 2u);
}

}  // namespace

TEST(MissionContentTest, TheShippedBonusesAndBoosterLooksReadAndEveryLookNamesAnIcon) {
    ContentProblems problems;
    CheckOutfitBonusContent(problems);
    for (const auto& p : problems) ADD_FAILURE() << p.Text();

    // Only the second look's icon varies. "magnet" passes and "Magnet" does not, so the match is
    // case-sensitive; for an empty icon the message names the look instead, as there is no icon to
    // quote.
    const struct {
        std::string icon;
        std::string problem;  // "" for none
    } cases[] = {{"magnet", ""},
                 {"doubleTokens", ""},
                 {"", "'magnet' names no icon"},
                 {"Magnet", "'Magnet' is no icon"}};
    for (const auto& c : cases) {
        BoosterSettings booster;
        booster.lookUp.push_back({"token", "GeneralReward/PetTokens", {1, 1, 1, 1}, "Token", "token"});
        booster.lookUp.push_back({"magnet", "PowerUp/Magnet", {1, 1, 1, 1}, "Magnet", c.icon});
        ContentProblems found;
        CheckBoosterIcons(booster, found);
        if (c.problem.empty()) {
            // The message is evaluated only when the check fails, so `found[0]` is not touched
            // while the list is empty.
            EXPECT_TRUE(found.empty()) << c.icon << ": " << found[0].Text();
        } else {
            // Exactly one problem proves that the valid token look at index 0 raised none, and
            // makes the reads of `found[0]` below valid.
            ASSERT_EQ(found.size(), 1u) << c.icon;
            EXPECT_EQ(found[0].field, "PowerUpLookUp[1].icon");
            EXPECT_EQ(found[0].problem, c.problem);
        }
    }
}
