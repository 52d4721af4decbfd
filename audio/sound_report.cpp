/*
 * Takes a snapshot of the sound state as JSON. Reading a volume loads the saved settings if
 * nothing has done so yet.
 */
#include "audio/sound_report.h"

#include "audio/active_sound_system.h"
#include "audio/sound_effect.h"
#include "audio/static_sound_system.h"

engine::Json SoundReport() {
    engine::Json j;
    j["musicVolume"] = StaticSoundSystem::globalMusicVolume();
    j["effectsVolume"] = StaticSoundSystem::globalSPXVolume();
    ActiveSoundSystem* system = StaticSoundSystem::soundSystem();
    j["sources"] = system ? system->allSources.size() : 0;
    // Stays null without a system or a backing source, so the key is present either way. A source
    // without an effect reports an empty name.
    j["backing"] = nullptr;
    if (AudioSourceController* b = system ? system->backingSource.get() : nullptr) {
        j["backing"] = {{"name", b->soundEffect ? b->soundEffect->name : std::string()},
                        {"clip", b->clip()},
                        {"volume", b->volume()},
                        {"pitch", b->currentPitch()},
                        {"playing", b->isPlaying()}};
    }
    return j;
}
