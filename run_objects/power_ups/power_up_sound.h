#pragma once
// A power-up's sound: an effect of the sound table by name (whether it loops is the table's);
// Play returns what stops that play.
#include <functional>
#include <string>

struct PowerUpSound {
    std::string clip;
    float volume = 1;
    bool loop = true;

    /// Starts the clip; the returned callback stops that playback (empty when nothing plays).
    std::function<void()> Play() const;
};
