// The game-over count: what each score pays with a small table, how long it counts, that the
// bonus is the same at any frame rate, and what a table too short to use does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/screens/game_over_score_count.h"
#include "platform/log.h"

namespace {

// The first row sets the step beyond the table: past 1000 each further 100 points pay 1, so 1250
// pays 5 + 10 + 2 = 17. Its bonus is not paid for reaching 100, which is why 499 still expects 0.
const std::vector<BonusRow> kTable{{100, 1}, {500, 5}, {1000, 10}};

struct Counted {
    int32_t bonus = 0;
    float seconds = 0;
    int awards = 0;
    int32_t lastShown = 0;
};

// Plays one count to its end at a fixed frame rate, checking at each frame that the shown number
// neither passes the score nor falls back. The frame cap ends the loop if the count never
// finishes.
Counted Count(int32_t score, const std::vector<BonusRow>& table, int fps) {
    GameOverScoreCount count;
    Counted c;
    // Counts the calls, not the amounts. It is set before Begin so that no award can go uncounted.
    count.onBonus = [&c](int32_t) { ++c.awards; };
    count.Begin(score, table);
    c.seconds = count.duration();
    for (int frame = 0; count.Counting() && frame < 100000; ++frame) {
        count.Frame(1.0f / static_cast<float>(fps));
        EXPECT_LE(count.shown(), score);
        EXPECT_GE(count.shown(), c.lastShown);
        c.lastShown = count.shown();
    }
    c.bonus = count.bonus();
    return c;
}

}  // namespace

TEST(GameOverScoreCount, EachScorePaysTheRowsItPassesAndOneStepBeyondTheTableAtATime) {
    struct Case {
        int32_t score;
        int32_t bonus;
        float seconds;
    };
    // The scores sit around the edges of the rows. A score below 500 pays nothing and counts for
    // one second; from 500 on the count takes two.
    for (const Case& c : {Case{0, 0, 1}, Case{99, 0, 1}, Case{499, 0, 1}, Case{500, 5, 2}, Case{700, 5, 2},
                          Case{1000, 15, 2}, Case{1099, 15, 2}, Case{1250, 17, 2}, Case{50000, 505, 2}}) {
        const Counted counted = Count(c.score, kTable, 60);
        EXPECT_EQ(counted.bonus, c.bonus) << c.score;
        EXPECT_EQ(counted.seconds, c.seconds) << c.score;
        EXPECT_EQ(counted.lastShown, c.score);
        EXPECT_EQ(GameOverScoreCount::BonusFor(c.score, kTable), c.bonus) << c.score;
    }
}

TEST(GameOverScoreCount, TheBonusDoesNotDependOnTheFrameRate) {
    // Several steps beyond the table fall into one frame at a low rate: each is paid.
    for (int fps : {10, 20, 30, 60, 144}) {
        EXPECT_EQ(Count(50000, kTable, fps).bonus, 505) << fps;
        // Two rows pay once each, then (50000 - 1000) / 100 = 490 steps. Ten frames a second leave
        // about 20 frames for these 492 awards.
        EXPECT_EQ(Count(50000, kTable, fps).awards, 2 + 490) << fps;
    }
}

TEST(GameOverScoreCount, ATableTooShortPaysNothingCountsOneSecondAndSaysSo) {
    engine::Log::SetConsole(false);
    std::vector<std::string> errors;
    const int id = engine::Log::AddObserver([&errors](engine::LogLevel level, const std::string& m) {
        if (level == engine::LogLevel::Error) errors.push_back(m);
    });
    for (const std::vector<BonusRow>& table : {std::vector<BonusRow>{}, std::vector<BonusRow>{{100, 3}}}) {
        errors.clear();
        const Counted counted = Count(5000, table, 60);
        EXPECT_EQ(counted.bonus, 0);
        EXPECT_EQ(counted.seconds, 1);
        EXPECT_EQ(counted.lastShown, 5000);
        // One error for the whole count, not one for each frame.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("bonus table needs two rows"), std::string::npos);
    }
    engine::Log::RemoveObserver(id);
}
