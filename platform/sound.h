#pragma once
// Sound output: clips by name, played with volume and pitch, a global listener volume and pause.
// A backend with no audio device plays nothing and reports success, so the game carries on muted.
#include <string>

namespace engine {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    /// Start a clip ("content/audio/<name>.wav" or a built-in tone); returns a voice id, 0 if none.
    virtual int Play(const std::string& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetListenerVolume(float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
};

/// Plays nothing and says so: used where there is no audio device, and by the headless backend.
class SilentSoundOutput : public SoundOutput {
public:
    int Play(const std::string&, float, float, bool) override { return ++next_; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetPitch(int, float) override {}
    bool IsPlaying(int) const override { return false; }
    void SetListenerVolume(float) override {}
    void SetPaused(bool) override {}

private:
    int next_ = 0;
};

/// The sound output of the running backend (a silent one when there is none).
SoundOutput& Sound();
void SetSoundOutput(SoundOutput* output);

}  // namespace engine
