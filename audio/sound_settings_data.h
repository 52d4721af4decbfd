#pragma once
// The two saved volumes, stored under "SoundSettings" as {"globalMusicVolume":1.0,
// "globalSPXVolume":1.0}.
#include <string>

struct SoundSettingsData {
    float globalMusicVolume = 1;
    float globalSPXVolume = 1;

    std::string ToJson() const;
    /// Reads a stored record into `out`. "" when it reads (each volume brought into 0..1, a
    /// missing member left at 1; `clamped` says whether any was out of range); otherwise what is
    /// wrong, and `out` is (1, 1).
    static std::string Read(const std::string& text, SoundSettingsData& out, bool* clamped = nullptr);
};
