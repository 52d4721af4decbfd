#pragma once
// SoundOutput over SDL2_mixer. When no audio device opens it stays muted: Play returns 0 and the
// other calls do nothing.
#include <map>
#include <memory>
#include <vector>

#include "backends/desktop/pitch_resampler.h"
#include "backends/desktop/sound_clips.h"
#include "platform/sound.h"

namespace engine::desktop {

class MixerSoundOutput : public SoundOutput {
public:
    ~MixerSoundOutput() override { Close(); }

    /// Opens the device; false (logged once) when there is none.
    bool Open();
    void Close();
    bool isOpen() const { return open_; }
    /// Halts the channels of voices that finished (call once a frame).
    void Update();

    int Play(const std::string& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    bool IsPlaying(int voice) const override;
    void SetListenerVolume(float volume) override;
    void SetPaused(bool paused) override;

private:
    struct Voice {
        int channel = -1;
        float volume = 1.0f;
        std::unique_ptr<PitchVoice> state;
    };
    void ApplyVolume(const Voice& v) const;
    void Release(std::map<int, Voice>::iterator it);

    bool open_ = false;
    bool audioInitialised_ = false;
    bool warned_ = false;
    int channels_ = 2;
    float listenerVolume_ = 1.0f;
    bool paused_ = false;
    int nextVoice_ = 1;
    SoundClips clips_;
    std::map<int, Voice> voices_;
    std::vector<int> channelVoice_;  // voice id on each mixer channel, 0 when free
};

}  // namespace engine::desktop
