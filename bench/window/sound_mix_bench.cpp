// The mixer's channel path for a busy moment: 32 sources, 8 of them pitched, each rendered by its
// channel effect from its clip into a 1024-frame stereo buffer and mixed at its volume, as
// SDL2_mixer mixes its channels. Goal: under 0.5 ms a buffer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "backends/desktop/pitch_resampler.h"

namespace {

constexpr int kChannels = 2;
constexpr std::size_t kFrames = 1024;

void BM_MixBuffer32Sources8Pitched(benchmark::State& state) {
    // A second of a tone per clip, as long as most effects.
    const std::size_t clipFrames = 44100;
    std::vector<std::int16_t> clip(clipFrames * kChannels);
    for (std::size_t i = 0; i < clipFrames; ++i)
        clip[i * 2] = clip[i * 2 + 1] =
            static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.05));
    std::vector<std::unique_ptr<engine::desktop::PitchVoice>> voices;
    for (int v = 0; v < 32; ++v) {
        auto voice = std::make_unique<engine::desktop::PitchVoice>();
        voice->samples = clip.data();
        voice->frames = clipFrames;
        voice->channels = kChannels;
        voice->loop = true;
        voice->position = v * 997.0;
        voice->pitch = v < 8 ? 0.5f + 0.09f * static_cast<float>(v) : 1.0f;
        voices.push_back(std::move(voice));
    }
    std::vector<std::int16_t> channel(kFrames * kChannels);
    std::vector<std::int32_t> mix(kFrames * kChannels);
    std::vector<std::int16_t> out(kFrames * kChannels);
    const int length = static_cast<int>(channel.size() * sizeof(std::int16_t));
    for (auto _ : state) {
        std::fill(mix.begin(), mix.end(), 0);
        for (auto& voice : voices) {
            engine::desktop::PitchEffect(0, channel.data(), length, voice.get());
            // Volume as the mixer applies it (0..128).
            for (std::size_t i = 0; i < channel.size(); ++i) mix[i] += channel[i] * 96 / 128;
        }
        for (std::size_t i = 0; i < mix.size(); ++i)
            out[i] = static_cast<std::int16_t>(std::clamp(mix[i], -32768, 32767));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MixBuffer32Sources8Pitched)->Unit(benchmark::kMicrosecond);

}  // namespace
