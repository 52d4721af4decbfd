/*
 * Drives one voice of the platform's sound output and keeps the clip, volume, pitch and loop flag
 * it is started with. Setup has to come before Play: it ends the former voice and fades, raises
 * the generation and picks a clip, which Play then starts. Volume and pitch changes go to the
 * stored value and, while there is a voice, to that too.
 */
#include "audio/audio_source_controller.h"

#include <set>

#include "audio/sound_effect.h"
#include "audio/sound_trace.h"
#include "audio/static_sound_system.h"
#include "foundation/logger.h"
#include "platform/sound.h"

namespace {
// An authoring slip is told once per effect, not on every play.
void WarnOnce(const SoundEffect& effect, const std::string& problem) {
    static std::set<std::string> told;
    // The key joins name and problem, so an effect with two different problems is reported once
    // for each.
    if (told.insert(effect.name + "\n" + problem).second)
        Logger::LogError("Sound effect " + effect.name + ": " + problem + "; it plays nothing");
}
}  // namespace

void AudioSourceController::Awake() {
    volumeListener_ = StaticSoundSystem::AddGlobalVolumeChanged([this] { AdjustVolume(); });
}

void AudioSourceController::OnDestroy() {
    // The listener captures this object, so it must be removed before the object goes away.
    StaticSoundSystem::RemoveGlobalVolumeChanged(volumeListener_);
    if (voice_) engine::Sound().Stop(voice_);
    voice_ = 0;
}

void AudioSourceController::Setup(const SoundEffect* effect, int clipPos, float additionalPitch) {
    StopTasks();
    if (voice_) engine::Sound().Stop(voice_);
    voice_ = 0;
    // Raised even for a null effect, so handles to the former play expire: one taken at generation
    // 4 no longer holds at 5.
    ++generation_;
    soundEffect = effect;
    currentPitch_ = pitch;
    volumeScale = 1;
    clip_.clear();
    if (!effect) return;
    const std::string* chosen = nullptr;
    if (effect->clips.empty()) {
        WarnOnce(*effect, "no clips");
    } else if (clipPos < 0) {
        chosen = effect->randomClip();
    } else if (!(chosen = effect->SpecificClip(clipPos))) {
        WarnOnce(*effect, "no clip at position " + std::to_string(clipPos) + " of " +
                              std::to_string(effect->clipSize()));
    }
    if (chosen) clip_ = *chosen;
    loop_ = effect->loop;
    volume_ = effect->volume();
    currentPitch_ = pitch + additionalPitch;
}

void AudioSourceController::Play() {
    if (voice_) engine::Sound().Stop(voice_);
    voice_ = 0;
    // Leaves voice_ at 0, so isPlaying is false and the pool can reuse the source at once.
    if (clip_.empty()) return;
    voice_ = engine::Sound().Play(clip_, volume_, currentPitch_, loop_);
    Trace("play");
}

void AudioSourceController::Stop() {
    // Runs even without a voice, so a pending fade or timer cannot act later.
    StopTasks();
    if (!voice_) return;
    engine::Sound().Stop(voice_);
    voice_ = 0;
    Trace("stop");
}

bool AudioSourceController::isPlaying() const {
    return voice_ != 0 && engine::Sound().IsPlaying(voice_);
}

void AudioSourceController::AdjustVolume() {
    if (soundEffect) SetVolume(soundEffect->volume() * volumeScale);
}

void AudioSourceController::SetVolume(float volume) {
    // Stored without a voice too, because Play passes the stored value on when it starts one.
    volume_ = volume;
    if (voice_) engine::Sound().SetVolume(voice_, volume);
}

void AudioSourceController::SetPitch(float p) {
    // The base pitch stays untouched, and the next Setup starts from it again.
    currentPitch_ = p;
    if (voice_) engine::Sound().SetPitch(voice_, p);
}

void AudioSourceController::RunVolumeTask(engine::Task fade) {
    if (volumeTask_) tasks().Stop(volumeTask_);
    volumeTask_ = tasks().Start(std::move(fade));
}

void AudioSourceController::RunPitchTask(engine::Task ramp) {
    if (pitchTask_) tasks().Stop(pitchTask_);
    pitchTask_ = tasks().Start(std::move(ramp));
}

void AudioSourceController::StopTasks() {
    if (volumeTask_) tasks().Stop(volumeTask_);
    if (pitchTask_) tasks().Stop(pitchTask_);
    volumeTask_ = pitchTask_ = {};
}

void AudioSourceController::Trace(const char* action) const {
    // Returns early so that no record is built when nobody listens.
    if (!SoundTrace::listening()) return;
    SoundTrace::Record({{"action", action},
                        {"name", soundEffect ? soundEffect->name : std::string()},
                        {"source", index},
                        {"clip", clip_},
                        {"volume", volume_},
                        {"pitch", currentPitch_}});
}
