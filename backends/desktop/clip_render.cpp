/*
 * Decodes a sound file with SDL2_mixer, renders it through a PitchVoice into memory, and writes
 * such a result as a WAV file. The rate and channel count in the RenderedClip must be set
 * beforehand: they fix the mixer's format, the block size and later the file's header. RenderClip
 * appends to the samples already there, and closes the audio it opened before returning.
 */
#include "backends/desktop/clip_render.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "backends/desktop/pitch_resampler.h"

namespace engine::desktop {

std::string RenderClip(const std::string& path, const std::function<float(double)>& pitchAt, float volume,
                       RenderedClip& out) {
    // No sound device is needed to decode: the dummy driver does, unless one was chosen.
    if (!std::getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no audio: ") + SDL_GetError();
    if (Mix_OpenAudio(out.rate, AUDIO_S16SYS, out.channels, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::string("no mixer: ") + Mix_GetError();
    }
    std::string error;
    // Loading converts the clip to the format the mixer was opened with, so the mixer has to be
    // open first.
    if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str())) {
        PitchVoice voice;
        voice.samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        // alen counts bytes: 176400 bytes of 16-bit stereo are 44100 frames.
        voice.frames = chunk->alen / (sizeof(std::int16_t) * static_cast<unsigned>(out.channels));
        voice.channels = out.channels;
        voice.loop = false;
        constexpr std::size_t kBlock = 1024;
        std::vector<std::int16_t> block(kBlock * static_cast<std::size_t>(out.channels));
        // At the slowest pitch a clip lasts 20 times as long; never more than ten minutes.
        const std::size_t limit = static_cast<std::size_t>(out.rate) * 600;
        for (std::size_t done = 0; !voice.finished.load() && done < limit; done += kBlock) {
            // The pitch is asked for once per block, about every 23 ms at 44100 Hz.
            voice.pitch = pitchAt(static_cast<double>(done) / out.rate);
            voice.Render(block.data(), kBlock);
            for (std::int16_t s : block)
                out.samples.push_back(static_cast<std::int16_t>(std::clamp(s * volume, -32768.0f, 32767.0f)));
        }
        // The last block ends in silence after the clip: trim it.
        while (out.samples.size() >= 2 && out.samples.back() == 0 && out.samples[out.samples.size() - 2] == 0)
            out.samples.resize(out.samples.size() - 2);
        // The voice reads straight from the chunk's buffer, so it is freed only after the last
        // block.
        Mix_FreeChunk(chunk);
    } else {
        error = std::string("cannot decode ") + path + ": " + Mix_GetError();
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return error;
}

bool WriteWav(const std::string& path, const RenderedClip& clip) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    auto u32 = [&f](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&f](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(clip.samples.size() * sizeof(std::int16_t));
    f.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 36 more header bytes, then the
    // samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(clip.channels));
    u32(static_cast<std::uint32_t>(clip.rate));
    // Bytes per second: 44100 * 2 * 2 = 176400 for stereo.
    u32(static_cast<std::uint32_t>(clip.rate * clip.channels * 2));
    u16(static_cast<std::uint16_t>(clip.channels * 2));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(clip.samples.data()), bytes);
    // Flushing first lets a failed write of buffered data show in the returned state.
    f.flush();
    return static_cast<bool>(f);
}

}  // namespace engine::desktop
