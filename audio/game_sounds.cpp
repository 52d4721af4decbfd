/*
 * Turns a sound's name into a request to the current sound system. The playing functions give up
 * quietly when there is no system or the name is empty, then look the name up in the sound table
 * and pass the entry on. The system is fetched anew on each call, so nothing here holds it between
 * plays. The one piece of state kept here is the function that tells the worn character kind; it
 * is asked at each voice play, so a change of outfit counts from the next line.
 */
#include "audio/game_sounds.h"

#include "audio/active_sound_system.h"
#include "audio/sound_table.h"
#include "audio/static_sound_system.h"

namespace GameSounds {
namespace {

// The static is built on first use, so setting it does not depend on the order in which files are
// initialised.
std::function<int32_t()>& WornCharacter() {
    static std::function<int32_t()> kind;
    return kind;
}

// An effect of the table, or the worn character's line of a voice of that name.
const SoundEffect* Resolve(const std::string& name) {
    // Voices come first, through the lookup that logs nothing, because a plain effect's name is
    // expected to miss here. A name in both lists plays as a voice.
    if (const SoundEffect_CharacterBased* voice = SoundTable::FindCharacterBased(name)) {
        const int32_t kind =
            WornCharacter() ? WornCharacter()() : static_cast<int32_t>(SoundCharacterKind::kelva);
        // A voice without a line for this kind gives nullptr; it does not fall back to an effect.
        if (const SoundEffect* const* line = voice->CharacterBasedSounds.Find(kind)) return *line;
        return nullptr;
    }
    return SoundTable::Effect(name);
}

}  // namespace

void SetWornCharacter(std::function<int32_t()> kind) {
    WornCharacter() = std::move(kind);
}

SoundHandle Play(const std::string& effect) {
    return Play(effect, 0, 1);
}

SoundHandle Play(const std::string& effect, float additionalPitch, float volumeScale) {
    ActiveSoundSystem* system = StaticSoundSystem::soundSystem();
    if (!system || effect.empty()) return {};
    const SoundEffect* e = Resolve(effect);
    if (!e) return {};
    return system->Play(e, -1, additionalPitch, volumeScale);
}

SoundHandle PlayPitchChange(const std::string& pitchEffect, float pitchChange) {
    ActiveSoundSystem* system = StaticSoundSystem::soundSystem();
    if (!system || pitchEffect.empty()) return {};
    const SoundEffect_PitchChange* e = SoundTable::PitchChange(pitchEffect);
    if (!e) return {};
    return system->PlayPitchChangeSoundEffect(*e, pitchChange);
}

// Test the result before calling it: calling an empty std::function throws std::bad_function_call.
std::function<void()> PlayUntilStopped(const std::string& effect, bool fadeInOut, float volumeScale) {
    ActiveSoundSystem* system = StaticSoundSystem::soundSystem();
    if (!system || effect.empty()) return {};
    const SoundEffect* e = Resolve(effect);
    if (!e) return {};
    return system->PlayCallbackSoundEffect(e, fadeInOut, volumeScale);
}

void Stop(const SoundHandle& handle) {
    if (ActiveSoundSystem* system = StaticSoundSystem::soundSystem()) system->Stop(handle);
}

bool IsPlaying(const SoundHandle& handle) {
    ActiveSoundSystem* system = StaticSoundSystem::soundSystem();
    return system && system->IsPlaying(handle);
}

void FadeBackingMusic(float seconds, bool fadeOut) {
    if (ActiveSoundSystem* system = StaticSoundSystem::soundSystem())
        system->FadeBackingMusic(seconds, fadeOut);
}

void ResumeTimeBackingMusic(float seconds) {
    if (ActiveSoundSystem* system = StaticSoundSystem::soundSystem()) system->ResumeTimeBackingMusic(seconds);
}

}  // namespace GameSounds
