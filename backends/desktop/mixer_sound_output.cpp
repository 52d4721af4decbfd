#include "backends/desktop/mixer_sound_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace engine::desktop {
namespace {
constexpr int kMixChannels = 32;
// The mix runs in the clips' own format (every clip under content/sounds is mono at 22.05 kHz) and
// SDL converts the mix for the device. Mixing at the device's stereo 44.1 kHz instead would decode
// every clip four times larger: the music alone took about 40 MB that way.
constexpr int kMixRate = 22050;
constexpr int kMixOutputChannels = 1;
constexpr int kMixBufferFrames = 512;  // about 23 ms, as 1024 frames at 44.1 kHz were
}  // namespace

bool MixerSoundOutput::Open() {
    if (open_) return true;
    std::string reason;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
    } else {
        audioInitialised_ = true;
        // No change allowed: the pitch effect works on 16-bit samples, and SDL converts rate and
        // channels for whatever the device wants.
        if (Mix_OpenAudioDevice(kMixRate, AUDIO_S16SYS, kMixOutputChannels, kMixBufferFrames, nullptr, 0) !=
            0)
            reason = Mix_GetError();
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (reason.empty() && (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS)) {
        reason = "unexpected device format";
        Mix_CloseAudio();
    }
    if (!reason.empty()) {
        if (!warned_) Log::Warning("Desktop backend: no sound device, playing muted (" + reason + ")");
        warned_ = true;
        if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInitialised_ = false;
        return false;
    }
    channels_ = channels;
    clips_.SetDevice(frequency, channels);
    Mix_AllocateChannels(kMixChannels);
    channelVoice_.assign(kMixChannels, 0);
    // Every clip is decoded now: a first play decoding a minute of music would stall its frame.
    clips_.LoadAll();
    open_ = true;
    return true;
}

void MixerSoundOutput::Close() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
        for (int c = 0; c < kMixChannels; ++c) Mix_UnregisterAllEffects(c);
        voices_.clear();
        clips_.Clear();
        Mix_CloseAudio();
    }
    if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInitialised_ = false;
    open_ = false;
}

void MixerSoundOutput::Release(std::map<int, Voice>::iterator it) {
    const int channel = it->second.channel;
    // Halting and unregistering take the audio lock, so the effect is no longer running after.
    Mix_HaltChannel(channel);
    Mix_UnregisterAllEffects(channel);
    channelVoice_[static_cast<std::size_t>(channel)] = 0;
    voices_.erase(it);
}

void MixerSoundOutput::Update() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        auto next = std::next(it);
        if (it->second.state->finished.load(std::memory_order_relaxed) || !Mix_Playing(it->second.channel))
            Release(it);
        it = next;
    }
}

void MixerSoundOutput::ApplyVolume(const Voice& v) const {
    const float level = std::clamp(v.volume * listenerVolume_, 0.0f, 1.0f);
    Mix_Volume(v.channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

int MixerSoundOutput::Play(const std::string& clip, float volume, float pitch, bool loop) {
    if (!open_) return 0;
    Update();
    int channel = -1;
    for (int c = 0; c < kMixChannels && channel < 0; ++c)
        if (channelVoice_[static_cast<std::size_t>(c)] == 0 && !Mix_Playing(c)) channel = c;
    Mix_Chunk* chunk = channel >= 0 ? clips_.Get(clip) : nullptr;
    if (!chunk) return 0;

    Voice v;
    v.channel = channel;
    v.volume = volume;
    v.state = std::make_unique<PitchVoice>();
    v.state->samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    v.state->channels = channels_;
    v.state->frames = chunk->alen / (static_cast<Uint32>(channels_) * sizeof(std::int16_t));
    v.state->loop = loop;
    v.state->pitch.store(pitch);
    // The effect is in place before the channel starts, so no unpitched samples slip out.
    Mix_UnregisterAllEffects(channel);
    if (!Mix_RegisterEffect(channel, PitchEffect, nullptr, v.state.get())) return 0;
    ApplyVolume(v);
    if (Mix_PlayChannel(channel, chunk, -1) < 0) {
        Mix_UnregisterAllEffects(channel);
        return 0;
    }
    if (paused_) Mix_Pause(channel);
    const int id = nextVoice_++;
    if (nextVoice_ <= 0) nextVoice_ = 1;
    channelVoice_[static_cast<std::size_t>(channel)] = id;
    voices_.emplace(id, std::move(v));
    return id;
}

void MixerSoundOutput::Stop(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) Release(it);
}

void MixerSoundOutput::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.volume = volume;
        ApplyVolume(it->second);
    }
}

void MixerSoundOutput::SetPitch(int voice, float pitch) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.state->pitch.store(pitch);
}

bool MixerSoundOutput::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.state->finished.load(std::memory_order_relaxed);
}

void MixerSoundOutput::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& [id, v] : voices_) ApplyVolume(v);
}

void MixerSoundOutput::SetPaused(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace engine::desktop
