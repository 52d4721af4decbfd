#pragma once
// The game-over count: the score counts up from 0 over one or two seconds, and every bonus row the
// shown number passes pays its gems. Beyond the last row, the first row's gems are paid again at
// every further step of the first row's score.
//
// Mended fault: every step passed in a frame is paid in that frame, so the bonus does not depend
// on the frame rate (a score of 50,000 with rows (100, 1), (500, 5), (1000, 10) pays 505 at any
// rate). A table of fewer than two rows pays nothing and counts for 1 s (logged).
#include <cstdint>
#include <functional>
#include <vector>

#include "flow/screens/run_screen_context.h"

class GameOverScoreCount {
public:
    /// Told of each award with the bonus total so far.
    std::function<void(int32_t bonusTotal)> onBonus;
    /// The score label pulses at each award but the last row's.
    std::function<void()> onPulse;

    void Begin(int32_t score, const std::vector<BonusRow>& table);
    /// One frame of `frameTime` seconds.
    void Frame(float frameTime);
    bool Counting() const { return shown_ < score_; }
    int32_t shown() const { return shown_; }
    int32_t bonus() const { return bonus_; }
    /// 2 s, or 1 s when the score is below the second row (or the table is too short).
    float duration() const { return duration_; }

    /// The whole bonus `score` earns with `table` (what the count pays by its end).
    static int32_t BonusFor(int32_t score, const std::vector<BonusRow>& table);

private:
    void Award(int32_t gems, bool pulse);
    std::vector<BonusRow> table_;
    bool usable_ = false;
    int32_t score_ = 0;
    int32_t shown_ = 0;
    int32_t bonus_ = 0;
    size_t next_ = 1;
    int64_t top_ = 0;
    int64_t extra_ = 0;
    float t_ = 0;
    float duration_ = 1;
};
