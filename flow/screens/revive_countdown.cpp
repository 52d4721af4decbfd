/*
 * Runs a timer down and announces the seconds it reaches. Reset must come before the first Frame,
 * since the timer's initial 0 already counts as expired.
 */
#include "flow/screens/revive_countdown.h"

#include "ui/number_format.h"

void ReviveCountdown::Reset() {
    countdownTimer = static_cast<float>(countdownTime);
    tickTime = countdownTime;
    fill_ = 1;
    shown_ = Trevik::UI::FormatF0(countdownTimer);
}

bool ReviveCountdown::Frame(float frameTime) {
    if (Expired() || pauseCountdown) return false;
    bool announced = false;
    // Timer and tick both start at 5, so the first frame announces at once; a long frame still
    // announces one tick at most.
    if (countdownTimer <= static_cast<float>(tickTime)) {
        shown_ = Trevik::UI::FormatF0(countdownTimer);
        tickTime -= 1;
        announced = true;
    }
    fill_ = countdownTime > 0 ? countdownTimer / static_cast<float>(countdownTime) : 0;
    countdownTimer -= frameTime;
    if (Expired()) {
        shown_.clear();  // (assigning a literal here trips a false GCC 12 restrict warning)
        shown_.push_back('0');
        fill_ = 0;
    }
    return announced;
}
