#include "run_objects/obstacles/interactable_sound.h"

#include "platform/sound.h"

std::function<void()> InteractableSound::Play(bool loop) const {
    if (clip.empty()) return {};
    const int voice = engine::Sound().Play(clip, volume, 1.0f, loop);
    if (voice == 0) return {};
    return [voice] { engine::Sound().Stop(voice); };
}
