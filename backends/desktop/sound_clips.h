#pragma once
// Clips by name for the mixer, in the device's format: content/audio/<name>.wav when the file is
// there, otherwise the name's built-in tone. Loaded once and kept until the device closes.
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
    void Clear();

private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::int16_t> synthesized;  // owns the samples of a built-in tone
    };
    std::map<std::string, Clip> clips_;
    int frequency_ = 44100, channels_ = 2;
};

/// The file a clip name is read from (it may not exist).
std::string ClipPath(const std::string& name);

}  // namespace engine::desktop
