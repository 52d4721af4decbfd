/*
 * Holds the current sound output and implements one that plays nothing but keeps time. Play gives
 * a voice its clip's length, Advance counts that down by real time and frees the voice at zero,
 * and the voice id ties the other calls to it. Without calls to Advance, a voice that is not
 * looping stays busy until Stop.
 */
#include "platform/sound.h"

#include <algorithm>
#include <filesystem>

#include "platform/content.h"

namespace engine {
namespace {
// Machines without an audio device, and tests that set nothing, carry on muted.
SilentSoundOutput g_silent;
// Not owned; null selects the silent output.
SoundOutput* g_output = nullptr;
// A clip with no file is a built-in tone of about this length.
constexpr double kToneSeconds = 0.25;
}  // namespace

SoundOutput& Sound() {
    return g_output ? *g_output : g_silent;
}
void SetSoundOutput(SoundOutput* output) {
    g_output = output;
}

std::string ClipPath(const std::string& clip) {
    std::filesystem::path file = std::filesystem::path(Content::Root()) / "sounds" / clip;
    if (!file.has_extension()) file += ".wav";
    return file.string();
}

// Ids of 0 or below match nothing, since 0 marks an empty slot and a failed Play.
ClockedSoundOutput::Voice* ClockedSoundOutput::Find(int voice) {
    if (voice <= 0) return nullptr;
    for (int i = 0; i < inUse_; ++i)
        if (voices_[i].id == voice) return &voices_[i];
    return nullptr;
}

// Pulls inUse_ back over trailing empty slots to keep scans short. With slots 0 to 2 busy, freeing
// 1 leaves it at 3; freeing 2 then drops it to 1.
void ClockedSoundOutput::Free(Voice& v) {
    v = Voice{};
    while (inUse_ > 0 && voices_[inUse_ - 1].id == 0) --inUse_;
}
const ClockedSoundOutput::Voice* ClockedSoundOutput::Find(int voice) const {
    return const_cast<ClockedSoundOutput*>(this)->Find(voice);
}

int ClockedSoundOutput::Play(const std::string& clip, float, float pitch, bool loop) {
    Voice* slot = nullptr;
    for (int i = 0; i < kMaxVoices && !slot; ++i)
        if (voices_[i].id == 0) {
            slot = &voices_[i];
            inUse_ = std::max(inUse_, i + 1);
        }
    if (!slot) return 0;  // as a mixer with every channel busy
    const double seconds = ClipSeconds(clip);
    // Wraps to 1 instead of overflowing, so ids stay positive.
    next_ = next_ == INT32_MAX ? 1 : next_ + 1;
    *slot = {next_, seconds > 0 ? seconds : kToneSeconds, pitch, loop};
    return slot->id;
}

void ClockedSoundOutput::Stop(int voice) {
    if (Voice* v = Find(voice)) Free(*v);
}

void ClockedSoundOutput::SetVolume(int, float) {}

void ClockedSoundOutput::SetPitch(int voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch = pitch;
}

bool ClockedSoundOutput::IsPlaying(int voice) const {
    return Find(voice) != nullptr;
}

// Pitch scales the countdown: a 1 s clip at pitch 2 ends after 0.5 s. Looping voices are skipped
// and last until Stop.
void ClockedSoundOutput::Advance(float realSeconds) {
    if (paused_) return;
    for (int i = 0; i < inUse_; ++i) {
        Voice& v = voices_[i];
        if (v.id == 0 || v.loop) continue;
        // The same bounds as the mixer's resampler.
        v.left -= realSeconds * std::clamp(v.pitch, 0.05f, 8.0f);
        if (v.left <= 0) Free(v);
    }
}

int ClockedSoundOutput::playing() const {
    return static_cast<int>(
        std::count_if(std::begin(voices_), std::end(voices_), [](const Voice& v) { return v.id != 0; }));
}

}  // namespace engine
