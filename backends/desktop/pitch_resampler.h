#pragma once
// Pitch for SDL2_mixer, which has none: every voice's channel plays its clip on a loop only to
// keep the channel busy, and a channel effect overwrites the output with the clip resampled at the
// voice's pitch from a position of its own. A one-shot voice writes silence once it passes the
// end of the clip and reports itself finished, so the output side can halt the channel.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine::desktop {

struct PitchVoice {
    const std::int16_t* samples = nullptr;  // interleaved, the device's channel count
    std::size_t frames = 0;
    int channels = 2;
    bool loop = false;
    double position = 0.0;  // in frames; only the audio thread moves it
    std::atomic<float> pitch{1.0f};
    std::atomic<bool> finished{false};

    /// Fills `out` (`frameCount` frames) and advances; linear interpolation between frames.
    void Render(std::int16_t* out, std::size_t frameCount);
};

/// A Mix_EffectFunc_t over a PitchVoice (udata), for 16-bit output.
void PitchEffect(int channel, void* stream, int length, void* voice);

}  // namespace engine::desktop
