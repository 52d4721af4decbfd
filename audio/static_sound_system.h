#pragma once
// The process-wide side of the sound system: the two saved volumes ("SoundSettings"), the
// callbacks told when either changes, the live sound system once it exists and the callbacks
// waiting for it, and the listener's volume and pause that sit above both volumes.
//
// The volumes load on first use and again whenever the save store reloads; every change is
// written to the store (left to the autosave) and applied at once to every source, also to those
// already playing. Main thread only.
#include <functional>
#include <string>

#include "audio/sound_settings_data.h"

class ActiveSoundSystem;

class StaticSoundSystem {
public:
    StaticSoundSystem() = delete;

    static constexpr const char* SaveDataKey = "SoundSettings";

    static float globalMusicVolume();
    static float globalSPXVolume();
    static const SoundSettingsData& soundSettingsData();
    static bool loaded();

    /// Each volume is kept within 0..1; a value that is no number is refused (logged).
    static void SetMusicVolume(float volume);
    static void SetSPXVolume(float volume);

    /// Reads "SoundSettings": nothing stored gives (1, 1); a record that does not read is kept
    /// beside the store, logged, and gives (1, 1).
    static void Deserialise();
    /// Writes the record under "SoundSettings"; the autosave stores it.
    static void Serialize();

    /// Told after either volume changed. Returns an id for RemoveGlobalVolumeChanged.
    static int AddGlobalVolumeChanged(std::function<void()> callback);
    static void RemoveGlobalVolumeChanged(int id);

    /// The live sound system, or nullptr before it exists.
    static ActiveSoundSystem* soundSystem();
    /// Runs `callback` once the sound system exists: at once when it does already.
    static void soundSystemSet(std::function<void()> callback);
    /// The sound system's side (it registers itself when it comes to life, and leaves).
    static void SetSoundSystem(ActiveSoundSystem* system);

    /// Silence above both volumes (the pause screen): 0 mutes everything, 1 restores it.
    static void SetListenerVolume(float volume);
    static float listenerVolume();
    /// Holds every sound where it is (a video plays over the game), or lets it go on.
    static void SetListenerPaused(bool paused);
    static bool listenerPaused();

    /// Tests: forget the volumes, the callbacks and the listener's state (a live sound system
    /// stays registered until its object goes).
    static void ResetForTests();
};
