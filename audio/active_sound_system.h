#pragma once
// The one sound system: a pool of sources that grows on demand (a source is reused once it has
// stopped; the pool never shrinks) and one source of its own for the backing music. It lives on
// the persistent object "[Active Sound System]", created at program start, for the whole
// process; its fades and ramps are frame-driven tasks of the sources they work on.
#include <functional>
#include <vector>

#include "audio/audio_source_controller.h"
#include "audio/sound_handle.h"
#include "platform/scene.h"

struct SoundEffect;
struct SoundEffect_PitchChange;

class ActiveSoundSystem : public engine::Component {
public:
    static constexpr const char* kObjectName = "[Active Sound System]";
    /// The sound system, created on the persistent object unless it exists already.
    static ActiveSoundSystem* EnsureExists();

    std::vector<engine::Ref<AudioSourceController>> allSources;
    engine::Ref<AudioSourceController> backingSource;
    float backingMusicVolume = 1;

    void Awake() override;
    void OnDestroy() override;

    /// A free source set up with a random clip, playing.
    SoundHandle PlaySoundEffect(const SoundEffect* effect);
    /// The same with clip `pos`; a position past the clip list plays nothing (logged).
    SoundHandle PlaySpecificSoundEffect(const SoundEffect* effect, int pos);
    /// `pitchEffect`'s sound with the base pitch + `pitchChange`.
    SoundHandle PlayPitchChangeSoundEffect(const SoundEffect_PitchChange& pitchEffect, float pitchChange);
    /// Plays, and stops that play after `seconds` of game time.
    SoundHandle PlayTimedSoundEffect(const SoundEffect* effect, float seconds);
    /// Plays (fading in over half a second of real time with `fadeInOut`); the callback stops
    /// that play, at once or by fading out. It does nothing once the source plays another sound.
    std::function<void()> PlayCallbackSoundEffect(const SoundEffect* effect, bool fadeInOut,
                                                  float volumeScale = 1);
    /// The backing music: the backing source (made when missing) set up with the effect, playing.
    void PlayBackingMusic(const SoundEffect* effect);
    /// Fades the backing music out or in over `fadeDuration` seconds of game time.
    void FadeBackingMusic(float fadeDuration, bool fadeOut);
    /// Ramps the backing music's pitch from 0.5 to 1 over `duration` seconds of game time.
    void ResumeTimeBackingMusic(float duration);

    /// Stops the play `handle` stands for; nothing when its source has moved on.
    void Stop(const SoundHandle& handle);
    bool IsPlaying(const SoundHandle& handle) const;

    /// The general play: clip `clipPos` (random below 0), the base pitch + `additionalPitch`, a
    /// share `volumeScale` of the effect's volume.
    SoundHandle Play(const SoundEffect* effect, int clipPos, float additionalPitch, float volumeScale);

    /// The first source not playing, else a new one added to the pool.
    AudioSourceController* FindAvailableSource();

private:
    AudioSourceController* NewSource(int index);
    SoundHandle PlayOn(AudioSourceController* source, const SoundEffect* effect, int clipPos,
                       float additionalPitch, float volumeScale = 1);
};
