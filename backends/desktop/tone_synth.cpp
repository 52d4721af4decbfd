#include "backends/desktop/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::desktop {
namespace {

std::uint32_t Fnv1a(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Takes `bits` bits off the hash as a fraction in [0, 1].
float Take(std::uint32_t& h, int bits) {
    const std::uint32_t mask = (1u << bits) - 1u;
    const float v = static_cast<float>(h & mask) / static_cast<float>(mask);
    h >>= bits;
    return v;
}

}  // namespace

std::vector<std::int16_t> SynthesizeTone(const std::string& name, int sampleRate) {
    std::uint32_t h = Fnv1a(name);
    const float baseHz = 330.0f * std::pow(2.0f, 2.0f * Take(h, 6));  // two octaves up from E4
    const float seconds = 0.08f + 0.17f * Take(h, 5);
    const float sweep = std::pow(2.0f, Take(h, 5) - 0.5f);        // ends up to half an octave off
    const int wave = static_cast<int>(Take(h, 2) * 2.0f + 0.5f);  // sine, triangle or soft square

    const int count = std::max(1, static_cast<int>(seconds * static_cast<float>(sampleRate)));
    std::vector<std::int16_t> out(static_cast<std::size_t>(count));
    const float attack = 0.005f * static_cast<float>(sampleRate);
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float hz = baseHz * std::pow(sweep, t);
        phase += hz / static_cast<double>(sampleRate);
        const float p = static_cast<float>(phase - std::floor(phase));
        float v = 0.0f;
        switch (wave) {
            case 0:
                v = std::sin(2.0f * std::numbers::pi_v<float> * p);
                break;
            case 1:
                v = 4.0f * std::abs(p - 0.5f) - 1.0f;
                break;
            default:
                v = std::tanh(3.0f * std::sin(2.0f * std::numbers::pi_v<float> * p)) * 0.7f;
                break;
        }
        // Quick attack, exponential decay, and a short fade so the last sample is silent.
        const float env = std::min(1.0f, static_cast<float>(i) / attack) * std::exp(-4.0f * t) *
                          std::min(1.0f, static_cast<float>(count - 1 - i) / attack);
        out[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(v * env * 0.5f * 32767.0f));
    }
    return out;
}

}  // namespace engine::desktop
