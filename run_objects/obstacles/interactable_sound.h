#pragma once
// A set piece's sound: a clip on the platform's sound output. Play returns what stops it.
#include <functional>
#include <string>

struct InteractableSound {
    std::string clip;
    float volume = 1;

    bool empty() const { return clip.empty(); }
    /// Starts the clip; the returned callback stops that playback (empty when nothing plays).
    std::function<void()> Play(bool loop) const;
};
