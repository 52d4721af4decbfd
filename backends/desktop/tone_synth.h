#pragma once
// Built-in blips so that the game has sound without audio files: each clip name always gives the
// same short tone (pitch, length, waveform and sweep chosen from a hash of the name).
#include <cstdint>
#include <string>
#include <vector>

namespace engine::desktop {

/// Mono 16-bit samples at `sampleRate`, starting and ending silent.
std::vector<std::int16_t> SynthesizeTone(const std::string& name, int sampleRate);

}  // namespace engine::desktop
