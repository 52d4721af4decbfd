#include "pets/pet_sound_effect.h"

#include "platform/sound.h"

std::function<void()> PetSoundEffect::Play(bool loop) const {
    if (clip.empty()) return {};
    const int voice = engine::Sound().Play(clip, volume, pitch, loop);
    if (voice == 0) return {};
    return [voice] { engine::Sound().Stop(voice); };
}
