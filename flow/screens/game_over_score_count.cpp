/*
 * Counts a score up frame by frame and pays bonus gems as the shown number passes the table's
 * rows. Begin must come first; Frame then advances the count until it reaches the score, with
 * Award reporting each payment. BonusFor works out a total directly, without frames.
 */
#include "flow/screens/game_over_score_count.h"

#include <algorithm>
#include <cmath>

#include "foundation/logger.h"

void GameOverScoreCount::Begin(int32_t score, const std::vector<BonusRow>& table) {
    table_ = table;
    score_ = std::max(0, score);
    shown_ = 0;
    bonus_ = 0;
    // Row 0 is never reached as a row: it supplies the step and the pay beyond the last one.
    next_ = 1;
    t_ = 0;
    usable_ = table_.size() >= 2;
    if (!usable_) {
        Logger::LogError("The bonus table needs two rows at least: no bonus gems this run");
        duration_ = 1;
        return;
    }
    top_ = table_.back().scoreRequired;
    extra_ = table_.front().scoreRequired;
    duration_ = score_ < table_[1].scoreRequired ? 1.0f : 2.0f;
}

void GameOverScoreCount::Frame(float frameTime) {
    if (!Counting()) return;
    // Uses the time before this frame is added, so the first frame shows 0.
    const double progress = std::min(static_cast<double>(t_), 1.0);
    shown_ = static_cast<int32_t>(std::clamp<double>(std::nearbyint(score_ * progress), 0.0, score_));
    t_ += frameTime / duration_;
    if (!usable_) return;
    // The rows in order; one not yet reached stops the walk for this frame.
    while (next_ < table_.size() && shown_ >= table_[next_].scoreRequired) {
        const int32_t gems = table_[next_].gemAmount;
        ++next_;
        Award(gems, next_ < table_.size());
    }
    // Beyond the table: every step passed this frame.
    const BonusRow& first = table_.front();
    // A step of zero or less would keep the loop below from ending.
    if (first.scoreRequired <= 0) return;
    while (shown_ >= top_ + extra_) {
        extra_ += first.scoreRequired;
        Award(first.gemAmount, true);
    }
}

void GameOverScoreCount::Award(int32_t gems, bool pulse) {
    bonus_ += gems;
    if (onBonus) onBonus(bonus_);
    if (pulse && onPulse) onPulse();
}

int32_t GameOverScoreCount::BonusFor(int32_t score, const std::vector<BonusRow>& table) {
    if (table.size() < 2) return 0;
    int64_t bonus = 0;
    for (size_t r = 1; r < table.size() && score >= table[r].scoreRequired; ++r) bonus += table[r].gemAmount;
    const int64_t top = table.back().scoreRequired;
    const int64_t step = table.front().scoreRequired;
    // With rows (100, 1), (500, 5), (1000, 10), a score of 50,000 earns 5 + 10 from the rows and
    // 49,000 / 100 = 490 steps of 1 gem: 505.
    if (step > 0 && score >= top + step) bonus += (score - top) / step * table.front().gemAmount;
    return static_cast<int32_t>(std::min<int64_t>(bonus, INT32_MAX));
}
