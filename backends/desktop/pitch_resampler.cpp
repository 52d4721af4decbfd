/*
 * Resamples a voice's clip into the mixer's buffer, with position kept between calls so that
 * consecutive buffers join up.
 */
#include "backends/desktop/pitch_resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::desktop {

void PitchVoice::Render(std::int16_t* out, std::size_t frameCount) {
    // Read once, so a buffer has one pitch throughout. The lower bound keeps a pitch of zero or
    // less from stalling or reversing playback.
    const float step = std::clamp(pitch.load(std::memory_order_relaxed), 0.05f, 8.0f);
    const auto total = static_cast<double>(frames);
    std::size_t i = 0;
    for (; i < frameCount; ++i) {
        if (frames == 0) break;
        if (position >= total) {
            if (!loop) break;
            // Keeps the overshoot so the loop stays in step: with 100 frames, 101.5 becomes 1.5.
            position = std::fmod(position, total);
        }
        const auto i0 = static_cast<std::size_t>(position);
        std::size_t i1 = i0 + 1;
        // A loop blends its last frame into the first; a one-shot holds the last frame.
        if (i1 >= frames) i1 = loop ? 0 : i0;
        const auto frac = static_cast<float>(position - static_cast<double>(i0));
        for (int c = 0; c < channels; ++c) {
            const float a = samples[i0 * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            const float b = samples[i1 * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            // At position 2.25, samples 100 and 200 give 100 + 100 * 0.25 = 125.
            out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::lround(a + (b - a) * frac));
        }
        position += step;
    }
    if (i < frameCount) {
        std::memset(out + i * static_cast<std::size_t>(channels), 0,
                    (frameCount - i) * static_cast<std::size_t>(channels) * sizeof(std::int16_t));
        if (!loop) finished.store(true, std::memory_order_relaxed);
    }
}

void PitchEffect(int /*channel*/, void* stream, int length, void* voice) {
    auto* v = static_cast<PitchVoice*>(voice);
    const auto frameBytes = static_cast<std::size_t>(v->channels) * sizeof(std::int16_t);
    v->Render(static_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / frameBytes);
}

}  // namespace engine::desktop
