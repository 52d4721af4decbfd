#pragma once
// One sound source of the pool: plays one clip of an effect on the platform's sound output with
// the effect's volume (taken again whenever a global volume changes) and a pitch. Its fades and
// pitch ramp are frame-driven tasks it owns, one of each at a time.
#include <cstdint>
#include <string>

#include "audio/sound_handle.h"
#include "platform/scene.h"

struct SoundEffect;

class AudioSourceController : public engine::Component {
public:
    /// The effect last set up (nullptr: none, the source plays nothing).
    const SoundEffect* soundEffect = nullptr;
    /// The source's base pitch.
    float pitch = 1;
    /// The source's place in its pool (-1 for the backing music's own source), for the trace.
    int index = -1;

    void Awake() override;
    void OnDestroy() override;

    /// Sets the source up for `effect`: clip `clipPos` (a random one when below 0), its loop and
    /// volume, pitch = base + `additionalPitch`; a new generation. A missing effect, an empty clip
    /// list or a position past the list's end leaves no clip (logged once per effect): playing
    /// then plays nothing. Stops what the source played and its fades.
    void Setup(const SoundEffect* effect, int clipPos = -1, float additionalPitch = 0);
    void Play();
    void Stop();
    bool isPlaying() const;

    /// The effect's volume for its global volume, times `volumeScale`.
    void AdjustVolume();
    void SetVolume(float volume);
    float volume() const { return volume_; }
    void SetPitch(float pitch);
    float currentPitch() const { return currentPitch_; }
    /// A caller's own share of the effect's volume (a set piece authored quieter).
    float volumeScale = 1;

    const std::string& clip() const { return clip_; }
    uint64_t generation() const { return generation_; }
    SoundHandle handle() { return {engine::Ref<AudioSourceController>(this), generation_}; }
    bool Holds(const SoundHandle& h) const { return h.source.get() == this && h.generation == generation_; }

    /// Runs `fade` as the source's one volume fade (a running one stops).
    void RunVolumeTask(engine::Task fade);
    /// Runs `ramp` as the source's one pitch ramp.
    void RunPitchTask(engine::Task ramp);
    void StopTasks();

private:
    void Trace(const char* action) const;
    int voice_ = 0;
    std::string clip_;
    bool loop_ = false;
    float volume_ = 1;
    float currentPitch_ = 1;
    uint64_t generation_ = 0;
    int volumeListener_ = 0;
    engine::TaskHandle volumeTask_, pitchTask_;
};
