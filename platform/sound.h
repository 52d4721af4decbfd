#pragma once
// Sound output: sound sources that play a clip with a volume and a pitch, one-shot or looping, a
// global listener volume and a global pause.
//
// A clip is named by its file under content/sounds/ ("token_1.wav", "music_forest.ogg"); a name
// without a file gives a short built-in tone, so that the game always has something to hear. A
// backend with no audio device plays nothing and reports success, so the game carries on muted.
#include <string>

namespace engine {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    /// Start a clip; returns a voice id, 0 when nothing could be played.
    virtual int Play(const std::string& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    /// A one-shot plays until the end of its clip; a loop until it is stopped.
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetListenerVolume(float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
    /// Moves the output's time on by a frame's real length (outputs that keep time themselves
    /// ignore it).
    virtual void Advance(float /*realSeconds*/) {}
};

/// Plays nothing and says so: used where nothing else is set.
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

/// Plays nothing but keeps time as a real output would: a voice is playing until its clip's
/// length has passed at its pitch (the length read from the clip file's header; a clip without a
/// file lasts a quarter second), a loop until it is stopped, and nothing moves while paused. The
/// headless backend uses it, so that the game's source pool behaves as it does in a window.
class ClockedSoundOutput : public SoundOutput {
public:
    int Play(const std::string& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    bool IsPlaying(int voice) const override;
    void SetListenerVolume(float) override {}
    void SetPaused(bool paused) override { paused_ = paused; }
    void Advance(float realSeconds) override;

    /// Voices playing now.
    int playing() const;

private:
    struct Voice {
        int id = 0;
        double left = 0;  // seconds of clip at pitch 1
        float pitch = 1;
        bool loop = false;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    void Free(Voice& v);
    static constexpr int kMaxVoices = 256;
    Voice voices_[kMaxVoices];
    // One past the last slot in use: slots are taken first free, so the walks stop here.
    int inUse_ = 0;
    int next_ = 0;
    bool paused_ = false;
};

/// Seconds a clip lasts at pitch 1, read from its file's header under content/sounds/ (WAV or
/// Ogg Vorbis); a negative number when there is no such file or it cannot be read.
double ClipSeconds(const std::string& clip);
/// The file a clip name is read from (it may not exist): content/sounds/<clip>, with ".wav" added
/// when the name has no extension.
std::string ClipPath(const std::string& clip);

/// The sound output of the running backend (a silent one when there is none).
SoundOutput& Sound();
void SetSoundOutput(SoundOutput* output);

}  // namespace engine
