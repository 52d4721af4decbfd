#pragma once
// The game's sounds by name, authored in content/sounds/sound_table.json:
//
//   { "effects": [ { "name": "token", "clips": ["token_1.wav", ...], "loop": false,
//                    "music": false, "playOnAwake": false, "priority": 128, "_volume": 1 } ],
//     "pitchChanges": [ { "name": "ui_count_rising", "sound": "ui_count", "PitchChangeValue": 0.05 } ],
//     "characterSounds": [ { "name": "runner_whoa",
//                            "CharacterBasedSounds": [ { "key": "kelva", "value": "kelva_whoa" } ] } ],
//     "worldMusic": [ { "key": "in_forest", "value": "music_forest" } ] }
//
// Read once on first use through the content reader: a problem is logged and the rest plays. Each
// clip must be a readable WAV or Ogg Vorbis file under content/sounds/, each effect name unique,
// every reference an effect of the table. Entries are shared by reference for the whole process.
#include <string>
#include <utility>
#include <vector>

#include "audio/sound_effect.h"
#include "foundation/content_reader.h"

class SoundTable {
public:
    SoundTable() = delete;
    static constexpr const char* kPath = "sounds/sound_table.json";

    /// nullptr when the table has no such effect (logged once per name).
    static const SoundEffect* Effect(const std::string& name);
    static const SoundEffect_PitchChange* PitchChange(const std::string& name);
    static const SoundEffect_CharacterBased* CharacterBased(const std::string& name);
    /// The same without a log line when there is none (a name may be either kind of sound).
    static const SoundEffect_CharacterBased* FindCharacterBased(const std::string& name);
    /// Each world's music, in authored order: world name, effect.
    static const std::vector<std::pair<std::string, const SoundEffect*>>& WorldMusic();
    /// Every effect, in authored order.
    static std::vector<const SoundEffect*> AllEffects();

    /// Reads the table afresh into the process's copy, noting its problems (content check).
    static void Load(ContentProblems& problems);
    /// Tests: forget the table; the next lookup reads it again.
    static void ResetForTests();
};
