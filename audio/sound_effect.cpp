/*
 * Picks an effect's clip and its global volume, which is read anew at each call, so a changed
 * setting counts from the next call.
 */
#include "audio/sound_effect.h"

#include "audio/static_sound_system.h"
#include "platform/random.h"

float SoundEffect::volumeMultiplier() const {
    return music ? StaticSoundSystem::globalMusicVolume() : StaticSoundSystem::globalSPXVolume();
}

const std::string* SoundEffect::randomClip() const {
    if (clips.empty()) return nullptr;
    if (clips.size() == 1) return &clips.front();
    return &clips[static_cast<size_t>(engine::Random::Range(0, clipSize()))];
}

const std::string* SoundEffect::SpecificClip(int pos) const {
    // Refuses negatives before the cast below, which would turn -1 into a huge index.
    if (pos < 0 || pos >= clipSize()) return nullptr;
    return &clips[static_cast<size_t>(pos)];
}
