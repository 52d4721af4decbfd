/*
 * Holds the sound state shared by the whole process: the saved volumes, the current sound system
 * and the callbacks that wait on either. The volumes are read from the save data on first access,
 * which also registers for reloads. A new volume is clamped, saved, traced and then announced to
 * the callbacks, in that order. Work that needs the system runs at once if there is one, and
 * otherwise when one is set. The listener's volume and pause go straight to the engine and are not
 * saved.
 */
#include "audio/static_sound_system.h"

#include <cmath>
#include <utility>
#include <vector>

#include "audio/sound_trace.h"
#include "foundation/logger.h"
#include "foundation/process_reset.h"
#include "foundation/save_data_manager.h"
#include "platform/sound.h"

using Trevik::SaveLoad::SaveDataManager;

namespace {

struct SoundState {
    SoundSettingsData settings;
    bool loaded = false;
    int reloadId = 0;
    // Borrowed, not owned: nothing here deletes it, and it stays set until SetSoundSystem is
    // called again.
    ActiveSoundSystem* system = nullptr;
    std::vector<std::function<void()>> waiting;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> volumeChanged;
    float listenerVolume = 1;
    bool listenerPaused = false;
};

SoundState& State() {
    static SoundState state;
    return state;
}

[[maybe_unused]] const bool kResetRegistered =
    Trevik::RegisterProcessReset(&StaticSoundSystem::ResetForTests);

void ReadStored(SoundState& s) {
    const std::string text = SaveDataManager::ReadString(StaticSoundSystem::SaveDataKey);
    // An empty text counts as no record and gives the default volumes without a warning.
    if (text.empty()) {
        s.settings = SoundSettingsData{};
        return;
    }
    bool clamped = false;
    if (std::string problem = SoundSettingsData::Read(text, s.settings, &clamped); !problem.empty()) {
        // Read has already put the settings back to 1 and 1, so only the bad text is left to deal
        // with.
        SaveDataManager::KeepBadRecord(StaticSoundSystem::SaveDataKey, text, problem);
        return;
    }
    if (clamped) Logger::LogWarning("SoundSettings: a volume outside 0 to 1 was brought into range");
}

SoundState& Loaded() {
    auto& s = State();
    if (!s.loaded) {
        // Set before the read, so a call that comes back here meanwhile does not load or register
        // a second time.
        s.loaded = true;
        ReadStored(s);
        s.reloadId = SaveDataManager::RegisterReloadCallback([] {
            ReadStored(State());
            // Every source takes the reloaded volumes at once.
            const auto callbacks = State().volumeChanged;
            for (const auto& [id, cb] : callbacks)
                if (cb) cb();
        });
    }
    return s;
}

void TraceVolume(const char* which, float value) {
    if (!SoundTrace::listening()) return;
    SoundTrace::Record({{"action", "volume"}, {"name", which}, {"volume", value}});
}

// `field` must be a member of the shared settings, because Serialize writes those and not `field`
// itself. The setters take it from Loaded(), so a first read cannot overwrite the new value.
void SetVolume(float& field, float volume, const char* which) {
    // Must come before the clamp: fmax(0, NaN) gives 0, which would mute the sound and save that.
    if (std::isnan(volume)) {
        Logger::LogWarning(std::string("Sound: ") + which + " is not a number; kept at " +
                           std::to_string(field));
        return;
    }
    Loaded();
    // 1.4 becomes 1 and -0.2 becomes 0.
    field = std::fmin(1.0f, std::fmax(0.0f, volume));
    StaticSoundSystem::Serialize();
    TraceVolume(which, field);
    const auto callbacks = State().volumeChanged;  // a callback may remove itself
    for (const auto& [id, cb] : callbacks)
        if (cb) cb();
}

}  // namespace

float StaticSoundSystem::globalMusicVolume() {
    return Loaded().settings.globalMusicVolume;
}
float StaticSoundSystem::globalSPXVolume() {
    return Loaded().settings.globalSPXVolume;
}
const SoundSettingsData& StaticSoundSystem::soundSettingsData() {
    return Loaded().settings;
}
bool StaticSoundSystem::loaded() {
    // Asks State() and not Loaded(), so the question does not itself cause a load.
    return State().loaded;
}

void StaticSoundSystem::SetMusicVolume(float volume) {
    SetVolume(Loaded().settings.globalMusicVolume, volume, "musicVolume");
}
void StaticSoundSystem::SetSPXVolume(float volume) {
    SetVolume(Loaded().settings.globalSPXVolume, volume, "effectsVolume");
}

// Reads the record again but, unlike a reload of the save data, does not run the volume callbacks.
void StaticSoundSystem::Deserialise() {
    ReadStored(Loaded());
}

void StaticSoundSystem::Serialize() {
    SaveDataManager::WriteString(SaveDataKey, Loaded().settings.ToJson());
    SaveDataManager::FakeSaveFuntion();
}

int StaticSoundSystem::AddGlobalVolumeChanged(std::function<void()> callback) {
    auto& s = State();
    s.volumeChanged.emplace_back(s.nextId, std::move(callback));
    return s.nextId++;
}
void StaticSoundSystem::RemoveGlobalVolumeChanged(int id) {
    std::erase_if(State().volumeChanged, [id](const auto& entry) { return entry.first == id; });
}

ActiveSoundSystem* StaticSoundSystem::soundSystem() {
    return State().system;
}

void StaticSoundSystem::soundSystemSet(std::function<void()> callback) {
    if (!callback) return;
    // With a system present the callback runs before this function returns, so callers must be
    // ready for that.
    if (State().system) {
        callback();
        return;
    }
    State().waiting.push_back(std::move(callback));
}

void StaticSoundSystem::SetSoundSystem(ActiveSoundSystem* system) {
    auto& s = State();
    // Set before the waiting callbacks run, because they fetch the system through soundSystem().
    s.system = system;
    // Clearing the system keeps the waiting callbacks for the next one.
    if (!system) return;
    // Each waiting callback runs once.
    auto waiting = std::move(s.waiting);
    // The list is empty before any callback runs, so a callback that sets the system again does
    // not repeat the others.
    s.waiting.clear();
    for (auto& cb : waiting) cb();
}

void StaticSoundSystem::SetListenerVolume(float volume) {
    // Ignored without a log line; the last good volume stays.
    if (std::isnan(volume)) return;
    auto& s = State();
    s.listenerVolume = std::fmin(1.0f, std::fmax(0.0f, volume));
    engine::Sound().SetListenerVolume(s.listenerVolume);
    TraceVolume("listenerVolume", s.listenerVolume);
}
float StaticSoundSystem::listenerVolume() {
    return State().listenerVolume;
}

void StaticSoundSystem::SetListenerPaused(bool paused) {
    auto& s = State();
    s.listenerPaused = paused;
    engine::Sound().SetPaused(paused);
    if (SoundTrace::listening())
        SoundTrace::Record({{"action", paused ? "pause" : "resume"}, {"name", "listener"}});
}
bool StaticSoundSystem::listenerPaused() {
    return State().listenerPaused;
}

void StaticSoundSystem::ResetForTests() {
    auto& s = State();
    // Must come before the state is wiped, which would lose the id; the next load registers a new
    // callback.
    if (s.loaded) SaveDataManager::UnregisterReloadCallback(s.reloadId);
    // The sound system itself belongs to the world and leaves with it.
    ActiveSoundSystem* system = s.system;
    // Drops the waiting and volume callbacks too and starts ids at 1 again, so an id from before
    // the reset may match a newer callback.
    s = SoundState{};
    s.system = system;
}
