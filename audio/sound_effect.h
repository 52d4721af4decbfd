#pragma once
// The authored description of a sound: its clips (alternatives, one chosen per play), whether it
// loops, whether it is music (the music volume) or an effect (the effects volume), its priority
// and its own volume. Effects live in the sound table (audio/sound_table.h) and are shared by
// reference; nothing changes them at run time.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/serializable_dictionary.h"

struct SoundEffect {
    /// The effect's name in the sound table (traces and logs name it).
    std::string name;
    /// Clip files under content/sounds/.
    std::vector<std::string> clips;
    bool playOnAwake = false;
    bool loop = false;
    bool music = false;
    /// 0 highest, 256 lowest.
    int32_t priority = 128;
    float _volume = 1;

    /// The global music volume for music, the effects volume otherwise.
    float volumeMultiplier() const;
    /// The effect's own volume times its global volume.
    float volume() const { return _volume * volumeMultiplier(); }
    int clipSize() const { return static_cast<int>(clips.size()); }
    /// One of the clips, uniformly at random from the game's generator (no draw when there is only
    /// one); nullptr when the list is empty.
    const std::string* randomClip() const;
    /// The clip at `pos`; nullptr when there is none at that position.
    const std::string* SpecificClip(int pos) const;
};

/// A sound played with a pitch step: the game-over count rises by `PitchChangeValue` per tick.
struct SoundEffect_PitchChange {
    const SoundEffect* sound = nullptr;
    float PitchChangeValue = 0;
};

/// The character kinds a voice is recorded for (the kind of the worn outfit).
enum class SoundCharacterKind : int32_t { kelva = 0, tovo = 1 };

/// A voice line: one effect per character kind, in authored order.
struct SoundEffect_CharacterBased {
    std::string name;
    Trevik::Utils::SerializableDictionary<int32_t, const SoundEffect*> CharacterBasedSounds;
};
