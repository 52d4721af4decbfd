#include "run_objects/obstacles/interactable_sound.h"

#include "audio/game_sounds.h"

void InteractableSoundStop::operator()() const {
    if (set_) GameSounds::Stop(played_);
}

// Whether it loops is the sound's own: the sound table says.
InteractableSoundStop InteractableSound::Play(bool) const {
    if (clip.empty()) return {};
    SoundHandle played = GameSounds::Play(clip, 0, volume);
    if (!played.source) return {};
    return InteractableSoundStop(std::move(played));
}
