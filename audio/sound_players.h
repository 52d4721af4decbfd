#pragma once
// Small components that put sounds on objects: a sound on a button or an object, the backing
// music of a scene, the runner's voice, the rising chime of a token streak and each world's music.
#include <cstdint>
#include <functional>
#include <string>

#include "audio/sound_effect.h"
#include "audio/sound_handle.h"
#include "foundation/serializable_dictionary.h"
#include "platform/scene.h"

class SoundPlayerBase : public engine::Component {
public:
    const SoundEffect* effect = nullptr;
    virtual void PlaySound() {}
};

/// Plays its effect when the button on its object is pressed, when created (`playOnAwake`) and
/// each time its object is shown (`playOnEnable`), unless blocked.
class SoundEffectPlayer : public SoundPlayerBase {
public:
    bool playOnAwake = false;
    bool playOnEnable = false;
    bool blockSound = false;
    SoundHandle soundPlaying;

    void Awake() override;
    void OnEnable() override;
    void PlaySound() override;
    /// Stops the last play (nothing when its source has moved on to another sound).
    void StopSoundEffect();
    void BlockSound() { blockSound = true; }
    void UnBlockSound() { blockSound = false; }
};

/// Starts its effect as the backing music when created.
class SoundMusicPlayer : public SoundPlayerBase {
public:
    void Awake() override;
};

/// The runner's voice: the line for the worn outfit's character kind, after `delay` seconds, at
/// most once per `cooldown` seconds (game time); a request while cooling down is dropped.
class SoundEffectCharacterPlayer : public engine::Component {
public:
    const SoundEffect_CharacterBased* effect = nullptr;
    float delay = 0;
    float cooldown = 1;
    bool playerCoolingDown = false;
    /// The worn outfit's character kind (SoundCharacterKind); kelva when unset.
    std::function<int32_t()> wornCharacter;

    void PlayCharacterSound();

private:
    engine::Task CoolDown();
    engine::Task PlayAfterDelay(const SoundEffect* line);
};

/// The token chime: each token plays the next clip of its effect (0, 1, ... back to 0 after the
/// last); a gap of `resetTimer` seconds (game time) without a token starts it at clip 0 again.
class SoundEffect_TokenPlayer : public SoundPlayerBase {
public:
    float resetTimer = 1;
    int pos = 0;
    float timer = 0;

    void PlaySound() override;
    bool streakRunning() const;

private:
    engine::Task StreakWatcher();
    engine::TaskHandle resetChecker_;
};

/// Each world's music: the world's entry of `allWorldMusic` becomes the backing music when the
/// world is selected; before the sound system exists, it plays once the system does.
class SoundWorldPlayer : public engine::Component {
public:
    Trevik::Utils::SerializableDictionary<std::string, const SoundEffect*> allWorldMusic;
    bool playOnAwake = true;
    /// The world of the level being run, "" when none is.
    std::function<std::string()> currentWorld;

    void Awake() override;
    void PlayMusic();
    void NewWorldSelected(const std::string& world);
};
