#pragma once
// The game's sounds by their names in the sound table, played through the sound system. Code
// that has a name at hand (a screen's button sound, a set piece's authored sound) calls these;
// components that hold their effects use the sound system and the players directly.
//
// A name may also be a voice line of the table ("runner_whoa"): it plays the line of the worn
// outfit's character kind. Nothing plays, quietly, before the sound system exists (program start
// creates it); a name the table lacks is logged once and plays nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "audio/sound_handle.h"

namespace GameSounds {

SoundHandle Play(const std::string& effect);
/// With the base pitch + `additionalPitch` and a share `volumeScale` of the effect's volume.
SoundHandle Play(const std::string& effect, float additionalPitch, float volumeScale);
/// A pitch-change sound of the table with the base pitch + `pitchChange`.
SoundHandle PlayPitchChange(const std::string& pitchEffect, float pitchChange);
/// Plays until the returned callback is called, which stops that play (by fading out with
/// `fadeInOut`, which also fades it in); empty when nothing plays.
std::function<void()> PlayUntilStopped(const std::string& effect, bool fadeInOut = false,
                                       float volumeScale = 1);
void Stop(const SoundHandle& handle);
bool IsPlaying(const SoundHandle& handle);

/// Where voice lines learn the worn outfit's character kind (SoundCharacterKind); kelva until set.
void SetWornCharacter(std::function<int32_t()> kind);

/// The backing music fades out or in over `seconds` of game time.
void FadeBackingMusic(float seconds, bool fadeOut);
/// The backing music slides from half pitch back to normal over `seconds` of game time.
void ResumeTimeBackingMusic(float seconds);

}  // namespace GameSounds
