/*
 * Plays sound effects by handing requests to a pooled source and returning a handle that names the
 * source and its generation. The play calls meet in PlayOn, which sets the source up, scales its
 * volume and starts it; the music takes the same path on a source outside the pool. A source is
 * reused once it stops, so a stored handle may point at one that now carries a different sound.
 * Holds detects this, and the stop calls and effect fades check it before touching the source.
 * Fades run in the source's volume or pitch slot, where a newer one replaces the older.
 */
#include "audio/active_sound_system.h"

#include <algorithm>
#include <string>

#include "audio/sound_effect.h"
#include "audio/static_sound_system.h"
#include "foundation/logger.h"
#include "platform/time.h"

namespace {

// A fade of half a second of real time (t advances by twice the frame's real length).
engine::Task BlendAudioIn(engine::Ref<AudioSourceController> source, SoundHandle play) {
    float t = 0;
    while (true) {
        AudioSourceController* s = source.get();
        // Checked again after each frame, as the source may have been destroyed or set up for
        // another play in between.
        if (!s || !s->Holds(play) || !s->soundEffect) co_return;
        t += 2 * engine::Time::unscaledDeltaTime();
        if (t >= 1) {
            // The effect's volume is read afresh at each step, so a global volume changed during
            // the fade is taken up.
            s->SetVolume(s->soundEffect->volume() * s->volumeScale);
            co_return;
        }
        s->SetVolume(t * s->soundEffect->volume() * s->volumeScale);
        co_await engine::NextFrame();
    }
}

engine::Task BlendAudioOut(engine::Ref<AudioSourceController> source, SoundHandle play) {
    // Starts from the volume reached so far, so a fade-out that interrupts a fade-in does not
    // jump. From 0.4, the value at t = 0.5 is 0.2.
    const float start = source ? source->volume() : 0;
    float t = 0;
    while (true) {
        AudioSourceController* s = source.get();
        if (!s || !s->Holds(play)) co_return;
        t += 2 * engine::Time::unscaledDeltaTime();
        if (t >= 1) {
            s->Stop();
            co_return;
        }
        s->SetVolume(start * (1 - t));
        co_await engine::NextFrame();
    }
}

// Takes no play handle: a new Setup ends this fade through StopTasks instead. Fading out leaves
// the source playing at volume 0, so a later fade-in picks the music up where it has got to.
engine::Task FadeMusicOut(engine::Ref<AudioSourceController> source, float fadeDuration, bool fadeOut) {
    float t = 0;
    while (true) {
        AudioSourceController* s = source.get();
        if (!s) co_return;
        const float m = s->soundEffect ? s->soundEffect->volumeMultiplier() : 0;
        if (t >= 1) {
            s->SetVolume(fadeOut ? 0 : m);
            co_return;
        }
        s->SetVolume(fadeOut ? (1 - t) * m : t * m);
        // With a duration of 2, a 0.5 s frame adds 0.25. A duration of zero or less jumps to the
        // end value on the next frame.
        t = fadeDuration > 0 ? t + engine::Time::deltaTime() / fadeDuration : 1;
        co_await engine::NextFrame();
    }
}

engine::Task ResumeTimingBackingMusic(engine::Ref<AudioSourceController> source, float duration) {
    float t = 0;
    while (true) {
        AudioSourceController* s = source.get();
        if (!s) co_return;
        if (t >= 1) {
            s->SetPitch(1);
            co_return;
        }
        // Halfway through, at t = 0.5, the pitch is 0.75.
        s->SetPitch(0.5f + 0.5f * t);
        t = duration > 0 ? t + engine::Time::deltaTime() / duration : 1;
        co_await engine::NextFrame();
    }
}

engine::Task StopAfter(engine::Ref<AudioSourceController> source, SoundHandle play, float seconds) {
    co_await engine::WaitSeconds(seconds);
    // The source may have been given another sound during the wait, and that one must not be cut
    // off.
    if (AudioSourceController* s = source.get(); s && s->Holds(play)) s->Stop();
}

}  // namespace

ActiveSoundSystem* ActiveSoundSystem::EnsureExists() {
    // Awake registers the component, so later calls return it here instead of creating a second
    // one.
    if (auto* live = StaticSoundSystem::soundSystem()) return live;
    engine::LifecycleBatch batch;
    auto* obj = engine::SceneManager::Persistent().CreateObject(kObjectName);
    return obj->AddComponent<ActiveSoundSystem>();
}

void ActiveSoundSystem::Awake() {
    StaticSoundSystem::SetSoundSystem(this);
}

void ActiveSoundSystem::OnDestroy() {
    // Clears the registration only if it is this object's, so destroying a surplus instance leaves
    // the registered one in place.
    if (StaticSoundSystem::soundSystem() == this) StaticSoundSystem::SetSoundSystem(nullptr);
}

AudioSourceController* ActiveSoundSystem::NewSource(int index) {
    engine::GameObject* child =
        gameObject()->CreateChild(index < 0 ? "BackingSource" : "Source" + std::to_string(index));
    auto* source = child->AddComponent<AudioSourceController>();
    source->index = index;
    return source;
}

AudioSourceController* ActiveSoundSystem::FindAvailableSource() {
    // References to destroyed sources are dropped first, since the loop below dereferences every
    // entry.
    std::erase_if(allSources, [](const auto& s) { return !s; });
    for (auto& s : allSources)
        if (!s->isPlaying()) return s.get();
    AudioSourceController* source = NewSource(static_cast<int>(allSources.size()));
    allSources.emplace_back(source);
    return source;
}

SoundHandle ActiveSoundSystem::PlayOn(AudioSourceController* source, const SoundEffect* effect, int clipPos,
                                      float additionalPitch, float volumeScale) {
    source->Setup(effect, clipPos, additionalPitch);
    if (volumeScale != 1) {
        // Has to follow Setup, which resets the scale to 1, and precede Play, so the voice starts
        // at the right level. An effect volume of 0.8 with a scale of 0.5 starts at 0.4.
        source->volumeScale = volumeScale;
        source->AdjustVolume();
    }
    source->Play();
    // Taken after Setup has raised the generation; an earlier handle would not match this play.
    return source->handle();
}

SoundHandle ActiveSoundSystem::Play(const SoundEffect* effect, int clipPos, float additionalPitch,
                                    float volumeScale) {
    return PlayOn(FindAvailableSource(), effect, clipPos, additionalPitch, volumeScale);
}

SoundHandle ActiveSoundSystem::PlaySoundEffect(const SoundEffect* effect) {
    return PlayOn(FindAvailableSource(), effect, -1, 0);
}

SoundHandle ActiveSoundSystem::PlaySpecificSoundEffect(const SoundEffect* effect, int pos) {
    if (pos < 0) {
        // Below 0 would mean "any clip" to a source: here it is a slip like one past the end.
        Logger::LogError("Sound effect " + (effect ? effect->name : std::string("(none)")) +
                         ": no clip at position " + std::to_string(pos) + "; it plays nothing");
        // The empty handle holds no source, and none was taken from the pool.
        return {};
    }
    return PlayOn(FindAvailableSource(), effect, pos, 0);
}

SoundHandle ActiveSoundSystem::PlayPitchChangeSoundEffect(const SoundEffect_PitchChange& pitchEffect,
                                                          float pitchChange) {
    return PlayOn(FindAvailableSource(), pitchEffect.sound, -1, pitchChange);
}

SoundHandle ActiveSoundSystem::PlayTimedSoundEffect(const SoundEffect* effect, float seconds) {
    AudioSourceController* source = FindAvailableSource();
    SoundHandle play = PlayOn(source, effect, -1, 0);
    // The timer sits in the volume slot, so a new Setup or another volume task on this source
    // cancels it.
    source->RunVolumeTask(StopAfter(play.source, play, seconds));
    return play;
}

std::function<void()> ActiveSoundSystem::PlayCallbackSoundEffect(const SoundEffect* effect, bool fadeInOut,
                                                                 float volumeScale) {
    AudioSourceController* source = FindAvailableSource();
    SoundHandle play = PlayOn(source, effect, -1, 0, volumeScale);
    if (fadeInOut) {
        // Silenced at once, so the play is not left at full volume until the fade's first step.
        source->SetVolume(0);
        source->RunVolumeTask(BlendAudioIn(play.source, play));
    }
    return [play, fadeInOut] {
        AudioSourceController* s = play.source.get();
        if (!s || !s->Holds(play)) return;
        if (fadeInOut) {
            // Replaces a fade-in that is still running. Called again during the fade-out, it
            // begins a new half-second fade from the volume reached.
            s->RunVolumeTask(BlendAudioOut(play.source, play));
        } else {
            s->Stop();
        }
    };
}

void ActiveSoundSystem::PlayBackingMusic(const SoundEffect* effect) {
    // Kept out of allSources, so FindAvailableSource cannot hand the music's source to an effect.
    if (!backingSource) backingSource = engine::Ref<AudioSourceController>(NewSource(-1));
    PlayOn(backingSource.get(), effect, -1, 0);
}

void ActiveSoundSystem::FadeBackingMusic(float fadeDuration, bool fadeOut) {
    if (!backingSource) return;
    backingSource->RunVolumeTask(FadeMusicOut(backingSource, fadeDuration, fadeOut));
}

void ActiveSoundSystem::ResumeTimeBackingMusic(float duration) {
    if (!backingSource) return;
    // Pitch has a slot of its own, so this ramp can run alongside a volume fade.
    backingSource->RunPitchTask(ResumeTimingBackingMusic(backingSource, duration));
}

void ActiveSoundSystem::Stop(const SoundHandle& handle) {
    if (AudioSourceController* s = handle.source.get(); s && s->Holds(handle)) s->Stop();
}

bool ActiveSoundSystem::IsPlaying(const SoundHandle& handle) const {
    AudioSourceController* s = handle.source.get();
    // Holds alone is not enough: a stopped source keeps its generation until the next Setup.
    return s && s->Holds(handle) && s->isPlaying();
}
