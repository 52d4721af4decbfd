/*
 * Starts a clip by name and wraps its handle in a callback stopping that playback.
 */
#include "run_objects/power_ups/power_up_sound.h"

#include "audio/game_sounds.h"

std::function<void()> PowerUpSound::Play() const {
    if (clip.empty()) return {};
    const SoundHandle played = GameSounds::Play(clip, 0, volume);
    if (!played.source) return {};
    return [played] { GameSounds::Stop(played); };
}
