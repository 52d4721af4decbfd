/*
 * Turns a clip name into a mixer chunk on first request and keeps it in a map, so later requests
 * are only a lookup. A readable file wins, and a missing, rejected or undecodable one falls back
 * to a tone generated from the name. The tone is built with the stored frequency and channel
 * count, so SetDevice has to come before Get or LoadAll.
 */
#include "backends/desktop/sound_clips.h"

#include <cstdlib>
#include <filesystem>

#include "backends/desktop/tone_synth.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/sound.h"

namespace engine::desktop {

Mix_Chunk* SoundClips::Get(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.chunk;
    Clip clip;
    const std::string path = engine::ClipPath(name);
    std::error_code ec;
    if (Content::IsSafePath("sounds/" + name) && std::filesystem::is_regular_file(path, ec)) {
        clip.chunk = Mix_LoadWAV(path.c_str());
        if (!clip.chunk) Log::Warning("Desktop backend: cannot load " + path + ": " + Mix_GetError());
    }
    if (!clip.chunk) {
        const std::vector<std::int16_t> mono = SynthesizeTone(name, frequency_);
        // Each mono sample is repeated once per channel, interleaved: with two channels, a, b
        // becomes a, a, b, b.
        clip.synthesized.reserve(mono.size() * static_cast<std::size_t>(channels_));
        for (std::int16_t s : mono)
            for (int c = 0; c < channels_; ++c) clip.synthesized.push_back(s);
        // The mixer keeps this pointer instead of copying, so the samples must outlive the chunk.
        // The length is in bytes: 2000 samples give 4000.
        clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.synthesized.data()),
                                       static_cast<Uint32>(clip.synthesized.size() * sizeof(std::int16_t)));
    }
    // The vector's buffer does not move when the clip is moved into the map.
    return clips_.emplace(name, std::move(clip)).first->second.chunk;
}

void SoundClips::LoadAll() {
    std::error_code ec;
    // With `ec`, a missing directory gives an empty range instead of throwing.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(Content::Root()) / "sounds", ec)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file(ec) && (ext == ".wav" || ext == ".ogg"))
            Get(entry.path().filename().string());
    }
}

void SoundClips::Clear() {
    // Chunks go first, because a tone's chunk still points into the samples that clearing the map
    // releases.
    for (auto& [name, clip] : clips_)
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
    clips_.clear();
}

}  // namespace engine::desktop
