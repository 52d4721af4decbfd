// The source pool, volumes applied to playing sources, handles that do not reach a reused source,
// authoring slips that play nothing, and the fades and the pitch ramp of the backing music.
#include "audio/game_sounds.h"
#include "audio_fixture.h"
#include "platform/time.h"

namespace {

class SoundSystemTest : public AudioTest {
protected:
    void SetUp() override {
        // The base set-up comes first: it makes the temporary folder that Clip and Table write
        // into, and the world that System needs.
        AudioTest::SetUp();
        Clip("blip.wav", 0.5);
        Clip("long.wav", 2);
        Clip("tune.wav", 4);
        Clip("a.wav", 0.2);
        Clip("b.wav", 0.2);
        // Only blip (0.5) and tune (0.8) carry a volume of their own; long has none and plays at
        // 1, which the volume tests count on.
        Table(R"({"effects": [
            {"name": "blip", "clips": ["blip.wav"], "_volume": 0.5},
            {"name": "long", "clips": ["long.wav"]},
            {"name": "pair", "clips": ["a.wav", "b.wav"]},
            {"name": "tune", "clips": ["tune.wav"], "music": true, "loop": true, "_volume": 0.8}],
          "pitchChanges": [{"name": "rising", "sound": "blip", "PitchChangeValue": 0.1}]})");
        system = System();
    }
    const SoundEffect* Effect(const std::string& name) { return SoundTable::Effect(name); }
    // Voice ids are the keys of an ordered map, so the last match is the highest id. The search
    // goes by clip, so two plays of one clip cannot be told apart here.
    RecordingSound::Voice& VoiceOf(const SoundHandle& h) {
        // The last voice started for that clip.
        int id = 0;
        for (const auto& [v, voice] : sound().voices)
            if (voice.clip == h.source->clip()) id = v;
        return sound().voices[id];
    }
    // Borrowed from the engine world; after a ResetWorld the registered system is null, so this
    // pointer is good only for the world that SetUp built.
    ActiveSoundSystem* system = nullptr;
};

TEST_F(SoundSystemTest, OverlappingSoundsGrowThePoolAndLaterOnesReuseStoppedSources) {
    // No frame runs between the ten plays, so none can end and each needs a source of its own.
    for (int i = 0; i < 10; ++i) system->PlaySoundEffect(Effect("blip"));
    EXPECT_EQ(system->allSources.size(), 10u);
    RunFrames(40);  // half a second: every blip has ended
    for (int i = 0; i < 3; ++i) system->PlaySoundEffect(Effect("blip"));
    EXPECT_EQ(system->allSources.size(), 10u);
    EXPECT_EQ(sound().playing(), 3);
}

TEST_F(SoundSystemTest, GlobalVolumesReachSoundsAlreadyPlaying) {
    const SoundHandle effect = system->PlaySoundEffect(Effect("long"));
    system->PlayBackingMusic(Effect("tune"));
    AudioSourceController* music = system->backingSource.get();
    EXPECT_FLOAT_EQ(effect.source->volume(), 1);
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);

    // The global volume multiplies the effect's own, 1 * 0 = 0, and the music has a separate one.
    StaticSoundSystem::SetSPXVolume(0);
    EXPECT_EQ(effect.source->volume(), 0);
    EXPECT_FLOAT_EQ(music->volume(), 0.8f) << "music follows its own volume";
    const SoundHandle silent = system->PlaySoundEffect(Effect("blip"));
    EXPECT_EQ(VoiceOf(silent).volume, 0) << "effects play silently";
    EXPECT_TRUE(silent.source->isPlaying());

    StaticSoundSystem::SetSPXVolume(1);
    EXPECT_EQ(effect.source->volume(), 1);
    // Started while the global volume was 0, this blip still comes back at 0.5 * 1 = 0.5, so its
    // own volume must be kept apart from the product.
    EXPECT_FLOAT_EQ(silent.source->volume(), 0.5f) << "back at the effect's own volume";
    StaticSoundSystem::SetMusicVolume(0);
    EXPECT_EQ(music->volume(), 0);
}

TEST_F(SoundSystemTest, AnOldHandleNeverStopsTheSoundItsSourcePlaysNow) {
    const SoundHandle first = system->PlaySoundEffect(Effect("blip"));
    auto stopFirst = system->PlayCallbackSoundEffect(Effect("blip"), false);
    const SoundHandle timed = system->PlayTimedSoundEffect(Effect("long"), 1);
    RunFrames(35);  // the blips have ended; their sources are free
    const SoundHandle second = system->PlaySoundEffect(Effect("long"));
    const SoundHandle third = system->PlaySoundEffect(Effect("long"));
    // Without a reused source the stale stops below would have nothing to hit and the test would
    // pass without proving anything.
    ASSERT_TRUE(second.source.get() == first.source.get() || third.source.get() == first.source.get());

    system->Stop(first);  // the stop of a play that ended
    stopFirst();          // and a stop callback of one
    EXPECT_TRUE(system->IsPlaying(second));
    EXPECT_TRUE(system->IsPlaying(third));

    // The timed stop ends its own play at 1 s, nothing else.
    EXPECT_TRUE(system->IsPlaying(timed));
    // 35 + 30 frames are 65/60 = 1.08 s, just past the timed stop at 1 s. The long clip lasts 2 s,
    // so it cannot have ended by itself.
    RunFrames(30);
    EXPECT_FALSE(system->IsPlaying(timed));
    EXPECT_TRUE(system->IsPlaying(second));
    system->Stop(second);
    EXPECT_FALSE(system->IsPlaying(second));
    EXPECT_TRUE(system->IsPlaying(third));
}

TEST_F(SoundSystemTest, ATimedStopOfAReusedSourceLeavesTheNewSoundAlone) {
    // The stop is set for 1 s but the clip lasts only 0.5 s, so the stop falls due after the
    // source has become free.
    const SoundHandle timed = system->PlayTimedSoundEffect(Effect("blip"), 1);
    RunFrames(35);  // the blip ended on its own before its timed stop
    const SoundHandle next = system->PlaySoundEffect(Effect("long"));
    ASSERT_EQ(next.source.get(), timed.source.get());
    // 75 frames in all, 1.25 s, take the clock past the old stop. The new sound has then run 0.67
    // s of its 2 s, so only a misdirected stop could have silenced it.
    RunFrames(40);
    EXPECT_TRUE(system->IsPlaying(next));
}

TEST_F(SoundSystemTest, AuthoringSlipsAreLoggedOnceAndPlayNothing) {
    // Replaces the table from SetUp. With a single clip in blip, position 0 is the only valid one,
    // so 1 and -1 both fall outside.
    Table(R"({"effects": [{"name": "blip", "clips": ["blip.wav"]}, {"name": "empty", "clips": []}]})");
    const size_t before = sound().voices.size();
    // Every slip is made twice, so the counts of 1 below show that a repeat is not logged again.
    for (int i = 0; i < 2; ++i) {
        const SoundHandle none = system->PlaySoundEffect(SoundTable::Effect("empty"));
        EXPECT_FALSE(system->IsPlaying(none));
        EXPECT_FALSE(system->IsPlaying(system->PlaySpecificSoundEffect(SoundTable::Effect("blip"), 1)));
        EXPECT_FALSE(system->IsPlaying(system->PlaySpecificSoundEffect(SoundTable::Effect("blip"), -1)));
        EXPECT_FALSE(GameSounds::Play("no_such_effect").source);
    }
    // Voices stay recorded after they end, so an equal count means nothing was started, not even
    // briefly.
    EXPECT_EQ(sound().voices.size(), before);
    EXPECT_EQ(Logged("Sound effect empty: no clips"), 1);
    EXPECT_EQ(Logged("no clip at position 1 of 1"), 1);
    EXPECT_EQ(Logged("no sound effect 'no_such_effect'"), 1);
    EXPECT_TRUE(system->IsPlaying(system->PlaySpecificSoundEffect(SoundTable::Effect("blip"), 0)));
}

TEST_F(SoundSystemTest, PitchChangesAddToTheBasePitch) {
    // The amount passed is added to the base pitch: 1 + 0.3 = 1.3. The entry's own
    // PitchChangeValue of 0.1 is not added on top.
    const SoundHandle up = GameSounds::PlayPitchChange("rising", 0.3f);
    EXPECT_FLOAT_EQ(VoiceOf(up).pitch, 1.3f);
    const SoundHandle plain = system->PlaySoundEffect(Effect("long"));
    EXPECT_FLOAT_EQ(VoiceOf(plain).pitch, 1);
}

TEST_F(SoundSystemTest, CallbackSoundsFadeInAndOutOverHalfASecondOfRealTime) {
    engine::Time::setTimeScale(0);  // real time: the fades run while the game is paused
    auto stop = system->PlayCallbackSoundEffect(Effect("long"), true);
    // This call returns a stop function and no handle. The pool was empty, so the source it just
    // added is the last one.
    AudioSourceController* source = system->allSources.back().get();
    EXPECT_EQ(source->volume(), 0);
    RunFrames(15);
    // 15 frames are 0.25 s, half of the fade. One frame moves the volume by 1/30, about 0.033, so
    // the tolerance allows for one frame of difference.
    EXPECT_NEAR(source->volume(), 0.5f, 0.04f);
    RunFrames(16);
    EXPECT_FLOAT_EQ(source->volume(), 1);
    stop();
    RunFrames(15);
    EXPECT_NEAR(source->volume(), 0.5f, 0.04f);
    EXPECT_TRUE(source->isPlaying());
    RunFrames(16);
    // The source stops only once the fade out is over; at its midpoint above it was still playing.
    EXPECT_FALSE(source->isPlaying());
    // The time scale is static engine state, so it is put back for whatever runs next.
    engine::Time::setTimeScale(1);
}

TEST_F(SoundSystemTest, BackingMusicFadesOnGameTimeToTheMusicVolume) {
    EXPECT_NO_FATAL_FAILURE(system->FadeBackingMusic(1, true)) << "no backing source: nothing";
    system->PlayBackingMusic(Effect("tune"));
    AudioSourceController* music = system->backingSource.get();
    system->FadeBackingMusic(1, true);
    RunFrames(30);
    // Halfway from 1 to 0. A fade that started from the effect's own 0.8 would be at 0.4 here,
    // outside the tolerance.
    EXPECT_NEAR(music->volume(), 0.5f, 0.04f);
    RunFrames(32);
    EXPECT_EQ(music->volume(), 0);
    EXPECT_TRUE(music->isPlaying()) << "faded out, still playing";
    system->FadeBackingMusic(1, false);
    RunFrames(62);
    EXPECT_FLOAT_EQ(music->volume(), 1) << "the music volume, without the effect's own 0.8";
    // A fade in while one out runs: the newer one holds.
    system->FadeBackingMusic(1, true);
    RunFrames(10);
    system->FadeBackingMusic(0.5f, false);
    // The 0.5 s fade in needs 30 frames. By now the older fade out would be 50 of its 60 frames
    // along, near 0.17, if it still set the volume.
    RunFrames(40);
    EXPECT_FLOAT_EQ(music->volume(), 1);
}

TEST_F(SoundSystemTest, ResumingSlidesTheMusicFromHalfPitchBackToNormal) {
    system->ResumeTimeBackingMusic(1);  // no backing source: nothing
    system->PlayBackingMusic(Effect("tune"));
    AudioSourceController* music = system->backingSource.get();
    system->ResumeTimeBackingMusic(1);
    EXPECT_FLOAT_EQ(music->currentPitch(), 0.5f);
    // The recorded voice is checked as well as the source, so the pitch must really reach the
    // sound output.
    EXPECT_FLOAT_EQ(VoiceOf(music->handle()).pitch, 0.5f);
    RunFrames(30);
    // Half of the one-second slide: 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(music->currentPitch(), 0.75f, 0.04f);
    RunFrames(32);
    EXPECT_FLOAT_EQ(music->currentPitch(), 1);
    EXPECT_FLOAT_EQ(VoiceOf(music->handle()).pitch, 1);
}

TEST_F(SoundSystemTest, TheSoundSystemIsOneAndRegistersItself) {
    EXPECT_EQ(StaticSoundSystem::soundSystem(), system);
    EXPECT_EQ(ActiveSoundSystem::EnsureExists(), system);
    EXPECT_EQ(system->gameObject()->name(), "[Active Sound System]");
    // Clearing the world must also clear the static registration, or later calls would reach a
    // system that is gone.
    engine::Engine::ResetWorld();
    EXPECT_EQ(StaticSoundSystem::soundSystem(), nullptr);
    EXPECT_FALSE(GameSounds::Play("blip").source) << "nothing plays without the sound system";
}

}  // namespace
