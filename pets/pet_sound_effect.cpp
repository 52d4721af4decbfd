#include "pets/pet_sound_effect.h"

#include "audio/game_sounds.h"

// Whether it loops is the sound's own: the sound table says.
std::function<void()> PetSoundEffect::Play(bool) const {
    if (clip.empty()) return {};
    const SoundHandle played = GameSounds::Play(clip, pitch - 1, volume);
    if (!played.source) return {};
    return [played] { GameSounds::Stop(played); };
}
