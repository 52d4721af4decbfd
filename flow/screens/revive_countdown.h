#pragma once
// The revive offer's count-down: from 5 to 0 in game time, announcing each whole second as it is
// reached (5, 4, 3, 2, 1, then 0 at the end) and filling the ring with the time left.
#include <cstdint>
#include <string>

class ReviveCountdown {
public:
    int32_t countdownTime = 5;
    float countdownTimer = 0;
    int32_t tickTime = 0;
    bool pauseCountdown = false;

    /// Both the time left and the next second to announce back to the start.
    void Reset();
    /// One frame; true when a second was announced (its text is `shown()`).
    bool Frame(float frameTime);
    bool Expired() const { return countdownTimer <= 0; }
    /// The ring's share, 1 at the start.
    float fill() const { return fill_; }
    const std::string& shown() const { return shown_; }

private:
    std::string shown_;
    float fill_ = 1;
};
