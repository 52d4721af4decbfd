#include "run_objects/power_ups/power_up_sound.h"

#include "platform/sound.h"

std::function<void()> PowerUpSound::Play() const {
    if (clip.empty()) return {};
    const int voice = engine::Sound().Play(clip, volume, 1.0f, loop);
    if (voice == 0) return {};
    return [voice] { engine::Sound().Stop(voice); };
}
