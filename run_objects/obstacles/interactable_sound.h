#pragma once
// A set piece's sound: an effect of the sound table by name, with a share of its volume. Play
// returns what stops that play.
#include <functional>
#include <string>

struct InteractableSound {
    std::string clip;
    float volume = 1;

    bool empty() const { return clip.empty(); }
    /// Starts the clip; the returned callback stops that playback (empty when nothing plays).
    std::function<void()> Play(bool loop) const;
};
