#include "run_objects/obstacles/interactable_sound.h"

#include "audio/game_sounds.h"

// Whether it loops is the sound's own: the sound table says.
std::function<void()> InteractableSound::Play(bool) const {
    if (clip.empty()) return {};
    const SoundHandle played = GameSounds::Play(clip, 0, volume);
    if (!played.source) return {};
    return [played] { GameSounds::Stop(played); };
}
