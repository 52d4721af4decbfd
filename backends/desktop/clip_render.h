#pragma once
// Renders a clip through the mixer's channel path offline: decoded by SDL2_mixer into 16-bit
// stereo at 44100 Hz, then resampled block by block by the channel effect at the pitch asked for
// each block, until the clip's end. For the tool's `sound render`.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::desktop {

struct RenderedClip {
    int rate = 44100;
    int channels = 2;
    std::vector<std::int16_t> samples;  // interleaved
};

/// `pitchAt(seconds)` gives the pitch from that point of the output on. "" when rendered;
/// otherwise what went wrong.
std::string RenderClip(const std::string& path, const std::function<float(double)>& pitchAt, float volume,
                       RenderedClip& out);
/// A 16-bit PCM WAV file; false when it cannot be written.
bool WriteWav(const std::string& path, const RenderedClip& clip);

}  // namespace engine::desktop
