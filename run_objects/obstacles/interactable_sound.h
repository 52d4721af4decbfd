#pragma once
// A set piece's sound: an effect of the sound table by name, with a share of its volume. Play
// returns what stops that play.
#include <string>
#include <utility>

#include "audio/sound_handle.h"

/// What stops one play of a set piece's sound, or nothing (no play). A plain value holding the
/// play's handle, so starting a sound as a piece moves touches no heap.
class InteractableSoundStop {
public:
    InteractableSoundStop() = default;
    explicit InteractableSoundStop(SoundHandle played) : played_(std::move(played)), set_(true) {}

    explicit operator bool() const { return set_; }
    /// Stops that play (a source since set up for another sound is left alone).
    void operator()() const;

private:
    SoundHandle played_;
    bool set_ = false;
};

struct InteractableSound {
    std::string clip;
    float volume = 1;

    bool empty() const { return clip.empty(); }
    /// Starts the clip; the returned stop ends that playback (empty when nothing plays).
    InteractableSoundStop Play(bool loop) const;
};
