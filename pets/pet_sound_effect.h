#pragma once
// A sound of the pets: a clip on the platform's sound output, with its volume and pitch. Play
// returns what stops that playback.
#include <functional>
#include <string>

struct PetSoundEffect {
    std::string clip;
    float volume = 1;
    float pitch = 1;

    bool empty() const { return clip.empty(); }
    /// Starts the clip; the returned callback stops it (empty when nothing plays).
    std::function<void()> Play(bool loop = false) const;
};
