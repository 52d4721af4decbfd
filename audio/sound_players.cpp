/*
 * Decides when a component's sound starts and hands the effect to the sound system. Single sounds
 * fetch the system when they play and are dropped if there is none, while backing music goes
 * through soundSystemSet, which can hold the request until a system is set. Delays, cooldowns and
 * the token streak run as tasks of the component. Callbacks stored outside a component hold a Ref
 * to it and test it before use.
 */
#include "audio/sound_players.h"

#include "audio/active_sound_system.h"
#include "audio/static_sound_system.h"
#include "platform/time.h"
#include "platform/ui.h"

void SoundEffectPlayer::Awake() {
    if (auto* button = GetComponent<engine::UiElement>()) {
        // The press keeps doing what it did, and sounds.
        auto action = std::move(button->onClick);
        // The old action was moved out first so this handler can wrap it. A press after the player
        // is gone still runs that action, without the sound.
        button->onClick = [self = engine::Ref<SoundEffectPlayer>(this), action] {
            if (self) self->PlaySound();
            if (action) action();
        };
    }
    if (playOnAwake) PlaySound();
}

void SoundEffectPlayer::OnEnable() {
    if (playOnEnable) PlaySound();
}

void SoundEffectPlayer::PlaySound() {
    if (blockSound) return;
    if (ActiveSoundSystem* system = StaticSoundSystem::soundSystem())
        soundPlaying = system->PlaySoundEffect(effect);
}

void SoundEffectPlayer::StopSoundEffect() {
    if (ActiveSoundSystem* system = StaticSoundSystem::soundSystem()) system->Stop(soundPlaying);
}

void SoundMusicPlayer::Awake() {
    // Before the sound system exists the music waits for it.
    StaticSoundSystem::soundSystemSet([self = engine::Ref<SoundMusicPlayer>(this)] {
        // The system pointer is set before this callback runs, hence no null check.
        if (self) StaticSoundSystem::soundSystem()->PlayBackingMusic(self->effect);
    });
}

void SoundEffectCharacterPlayer::PlayCharacterSound() {
    // The cooldown counts from the request, not from the start of the line: with delay 0.25 and
    // cooldown 1, the line starts at about 0.25 s and a new request is taken from about 1 s.
    if (playerCoolingDown || !effect) return;
    playerCoolingDown = true;
    tasks().Start(CoolDown());
    const int32_t kind = wornCharacter ? wornCharacter() : static_cast<int32_t>(SoundCharacterKind::kelva);
    const SoundEffect* const* line = effect->CharacterBasedSounds.Find(kind);
    // The line is chosen before the delay, so an outfit changed meanwhile does not alter it.
    if (line && *line) tasks().Start(PlayAfterDelay(*line));
}

engine::Task SoundEffectCharacterPlayer::CoolDown() {
    co_await engine::WaitSeconds(cooldown);
    playerCoolingDown = false;
}

engine::Task SoundEffectCharacterPlayer::PlayAfterDelay(const SoundEffect* line) {
    if (delay > 0) co_await engine::WaitSeconds(delay);
    if (ActiveSoundSystem* system = StaticSoundSystem::soundSystem()) system->PlaySoundEffect(line);
}

void SoundEffect_TokenPlayer::PlaySound() {
    // Also read by StreakWatcher: setting it to 0 prolongs a running streak without a second
    // watcher.
    timer = 0;
    if (!streakRunning()) {
        pos = 0;
        resetChecker_ = tasks().Start(StreakWatcher());
    }
    if (ActiveSoundSystem* system = StaticSoundSystem::soundSystem())
        system->PlaySpecificSoundEffect(effect, pos);
    const int clips = effect ? effect->clipSize() : 0;
    // With 3 clips, pos goes 0, 1, 2, 0. An effect without clips stays at 0, which avoids a modulo
    // by zero.
    pos = clips > 0 ? (pos + 1) % clips : 0;
}

bool SoundEffect_TokenPlayer::streakRunning() const {
    return resetChecker_ && const_cast<SoundEffect_TokenPlayer*>(this)->tasks().IsRunning(resetChecker_);
}

engine::Task SoundEffect_TokenPlayer::StreakWatcher() {
    while (true) {
        co_await engine::NextFrame();
        timer += engine::Time::deltaTime();
        if (timer >= resetTimer) break;
    }
    pos = 0;
    resetChecker_ = {};
}

void SoundWorldPlayer::Awake() {
    if (playOnAwake) PlayMusic();
}

void SoundWorldPlayer::PlayMusic() {
    const std::string world = currentWorld ? currentWorld() : std::string();
    if (!world.empty()) NewWorldSelected(world);
}

void SoundWorldPlayer::NewWorldSelected(const std::string& world) {
    const SoundEffect* const* found = allWorldMusic.Find(world);
    // A world without an entry still makes the call below, with nullptr as its music.
    const SoundEffect* music = found ? *found : nullptr;
    // Before the sound system exists, the music waits for it and plays once.
    StaticSoundSystem::soundSystemSet([self = engine::Ref<SoundWorldPlayer>(this), music] {
        if (self) StaticSoundSystem::soundSystem()->PlayBackingMusic(music);
    });
}
