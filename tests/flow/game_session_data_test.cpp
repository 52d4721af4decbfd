/*
 * Checks a record that serves both for one run and for the total of many: its JSON form, the
 * reading of stored text and the arithmetic on its fields. Read reports a problem as text, while
 * Parse falls back to a default record. AddDistance keeps Score in step with the distance, and
 * SumUpSessionData folds a finished run into a total.
 */
#include "flow/game_session_data.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Goes through AddDistance so that Score and DistanceTravelled agree.
GameSessionData RunScoring(float distance) {
    GameSessionData run;
    run.AddDistance(distance);
    return run;
}

}  // namespace

TEST(GameSessionData, NewRecordStoresEveryFieldInOrder) {
    EXPECT_EQ(
        GameSessionData{}.ToJson(),
        "{\"PetTrailTokensCollected\":0,\"DistanceTravelled\":0,\"Score\":0,\"PlayTimes\":0,\"Levels\":0,"
        "\"obstaclesJumped\":0,\"obstaclesSlide\":0,\"magnetUsed\":0,\"flyingUsed\":0,"
        "\"doubleTokenUsed\":0,\"shieldUsed\":0,\"portalUsed\":0,\"petFed\":0,\"portalSkipped\":0,"
        "\"revived\":0,\"gemsCollected\":0,\"petsCollected\":0,\"petPatted\":0,"
        "\"missionsCompleted\":0,\"allOutfitRan\":[]}");
}

// The counts all differ, so two members swapped on writing or reading would break the equality.
// Score comes from AddDistance, as 1234.
TEST(GameSessionData, StoredTextReadsBackTheSameRecord) {
    GameSessionData run;
    run.PetTrailTokensCollected = 41;
    run.AddDistance(1234.567f);
    run.PlayTimes = 2;
    run.Levels = 7;
    run.obstaclesJumped = 3;
    run.obstaclesSlide = 4;
    run.magnetUsed = 5;
    run.flyingUsed = 6;
    run.doubleTokenUsed = 8;
    run.shieldUsed = 9;
    run.portalUsed = 10;
    run.petFed = 11;
    run.portalSkipped = 12;
    run.revived = 13;
    run.gemsCollected = 14;
    run.petsCollected = 15;
    run.petPatted = 16;
    run.missionsCompleted = 17;
    run.allOutfitRan = {3, 1, 4};

    const std::string text = run.ToJson();
    EXPECT_NE(text.find("\"DistanceTravelled\":1234.567,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"allOutfitRan\":[3,1,4]}"), std::string::npos) << text;
    EXPECT_EQ(GameSessionData::Parse(text), run);
    EXPECT_EQ(run.ToString(), text);
}

TEST(GameSessionData, MissingMembersKeepTheirDefaults) {
    GameSessionData read;
    // An empty result means success. The unknown member "future" is skipped, a negative outfit id
    // is accepted, and Score 55 stands beside a distance of 0, so reading does not derive one from
    // the other.
    ASSERT_EQ(
        GameSessionData::Read(std::string("{\"Score\":55,\"allOutfitRan\":[2,-1],\"future\":[1]}"), read),
        "");
    EXPECT_EQ(read.Score, 55);
    EXPECT_EQ(read.Levels, 0);
    EXPECT_EQ(read.allOutfitRan, (std::vector<int32_t>{2, -1}));
    EXPECT_EQ(read.DistanceTravelled, 0.0f);
}

TEST(GameSessionData, ARecordWithAWrongMemberIsBad) {
    struct Case {
        const char* stored;
        const char* problem;
    };
    // 1e999 is too big even for a double and fails as JSON, while 1e39 parses but is beyond a
    // float's largest value, about 3.4e38. Likewise 1e12 does not fit in an int32_t.
    for (const Case& c : {
             Case{"{\"Score\":", "it is not valid JSON"},
             Case{"{\"DistanceTravelled\":1e999}", "it is not valid JSON"},
             Case{"[1,2]", "it is not a JSON object"},
             Case{"42", "it is not a JSON object"},
             Case{"{\"DistanceTravelled\":-5}", "\"DistanceTravelled\" is out of range"},
             Case{"{\"DistanceTravelled\":1e39}", "\"DistanceTravelled\" is out of range"},
             Case{"{\"DistanceTravelled\":\"far\"}", "\"DistanceTravelled\" is not a number"},
             Case{"{\"Levels\":\"many\"}", "\"Levels\" is not a number"},
             Case{"{\"gemsCollected\":1e12}", "\"gemsCollected\" is out of range"},
             Case{"{\"revived\":-3}", "\"revived\" is out of range"},
             Case{"{\"PlayTimes\":2.5}", "\"PlayTimes\" is not a whole number"},
             Case{"{\"allOutfitRan\":[2,\"x\"]}", "an id of \"allOutfitRan\" is not a number"},
             Case{"{\"allOutfitRan\":7}", "\"allOutfitRan\" is not a list"},
         }) {
        GameSessionData out;
        // A value that no case stores, so a Read that changed its output before failing would
        // show.
        out.Levels = 9;
        EXPECT_EQ(GameSessionData::Read(std::string(c.stored), out).rfind(c.problem, 0), 0u) << c.stored;
        EXPECT_EQ(out.Levels, 9) << "left untouched: " << c.stored;
        EXPECT_EQ(GameSessionData::Parse(c.stored), GameSessionData{}) << c.stored;
    }
}

TEST(GameSessionData, ScoreIsTheDistanceTruncated) {
    struct Case {
        float distance;
        int32_t score;
    };
    // 3e10 is above 2147483647, so the score stops at the limit.
    for (const Case& c : {Case{99.99f, 99}, Case{0.4f, 0}, Case{100.0f, 100},
                          Case{3e10f, std::numeric_limits<int32_t>::max()}})
        EXPECT_EQ(RunScoring(c.distance).Score, c.score) << c.distance;

    // Negative, infinite and NaN steps add nothing, so 60.5 + 39.5 gives 100. Truncating each step
    // would give 60 + 39 = 99, so the score must come from the summed distance.
    GameSessionData run;
    run.AddDistance(60.5f);
    run.AddDistance(-10.0f);
    run.AddDistance(std::numeric_limits<float>::infinity());
    run.AddDistance(std::numeric_limits<float>::quiet_NaN());
    run.AddDistance(39.5f);
    EXPECT_FLOAT_EQ(run.DistanceTravelled, 100.0f);
    EXPECT_EQ(run.Score, 100);
}

TEST(GameSessionData, SummingKeepsTheBestScoreAndCountsPlays) {
    GameSessionData total;
    total.allOutfitRan = {7};
    // Distances and counts add up (120 + 80 + 150 = 350, 3 × 2 gems = 6) while Score keeps the
    // largest, 150. PlayTimes reaches 3 from the calls themselves, as the runs leave theirs at 0.
    for (float distance : {120.0f, 80.0f, 150.0f}) {
        GameSessionData run = RunScoring(distance);
        run.gemsCollected = 2;
        run.obstaclesJumped = 1;
        run.PetTrailTokensCollected = 10;
        run.allOutfitRan = {1, 2};
        total.SumUpSessionData(run);
    }
    EXPECT_EQ(total.Score, 150);
    EXPECT_EQ(total.PlayTimes, 3);
    EXPECT_FLOAT_EQ(total.DistanceTravelled, 350.0f);
    EXPECT_EQ(total.gemsCollected, 6);
    EXPECT_EQ(total.obstaclesJumped, 3);
    EXPECT_EQ(total.PetTrailTokensCollected, 30);
    // The outfits of the runs are not merged into the total.
    EXPECT_EQ(total.allOutfitRan, (std::vector<int32_t>{7}));
}

TEST(GameSessionData, SummingSaturatesInsteadOfWrapping) {
    GameSessionData total;
    // One below the limit, so adding 5 would overflow; PlayTimes is already full and must stay
    // there when the run is counted.
    total.gemsCollected = std::numeric_limits<int32_t>::max() - 1;
    total.PlayTimes = std::numeric_limits<int32_t>::max();
    GameSessionData run;
    run.gemsCollected = 5;
    total.SumUpSessionData(run);
    EXPECT_EQ(total.gemsCollected, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(total.PlayTimes, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(SaturatingAdd(std::numeric_limits<int32_t>::min(), -1), std::numeric_limits<int32_t>::min());
}
