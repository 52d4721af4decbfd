#pragma once
// A sound of the pets: an effect of the sound table by name, with a share of its volume and a
// pitch. Play returns what stops that play.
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
