#pragma once
// A power-up's sound: a clip played on the platform's sound output; Play returns what stops it.
#include <functional>
#include <string>

struct PowerUpSound {
    std::string clip;
    float volume = 1;
    bool loop = true;

    /// Starts the clip; the returned callback stops that playback (empty when nothing plays).
    std::function<void()> Play() const;
};
