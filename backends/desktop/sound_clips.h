#pragma once
// Clips by name for the mixer, decoded into the device's format: the clip's file under
// content/sounds/ (WAV or Ogg Vorbis) when it is there, otherwise the name's built-in tone. Loaded
// once and kept until the device closes.
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine::desktop {

class SoundClips {
public:
    SoundClips() = default;
    SoundClips(const SoundClips&) = delete;
    SoundClips& operator=(const SoundClips&) = delete;
    ~SoundClips() { Clear(); }

    /// Call with the opened device's format (16-bit samples).
    void SetDevice(int frequency, int channels) {
        frequency_ = frequency;
        channels_ = channels;
    }
    /// Never null while the device is open.
    Mix_Chunk* Get(const std::string& name);
    /// Decodes every clip file under content/sounds/ that is not loaded yet.
    void LoadAll();
    void Clear();

private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::int16_t> synthesized;  // owns the samples of a built-in tone
    };
    std::map<std::string, Clip> clips_;
    int frequency_ = 44100, channels_ = 2;
};

}  // namespace engine::desktop
