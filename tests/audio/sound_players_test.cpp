// The players: the token chime's steps and their reset, the runner's voice and its cooldown, the
// world music that waits for the sound system, and sounds on buttons.
#include "audio/sound_players.h"

#include "audio_fixture.h"
#include "platform/ui.h"

namespace {

class SoundPlayersTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        for (const char* c :
             {"c1.wav", "c2.wav", "c3.wav", "c4.wav", "k.wav", "t.wav", "forest.wav", "sea.wav"})
            Clip(c, 0.1);
        // Every chime clip has its own file name, so the recorded clips show which step was
        // played. The last two lists map an outfit and a world to an effect name.
        Table(R"({"effects": [
            {"name": "chime", "clips": ["c1.wav", "c2.wav", "c3.wav", "c4.wav"]},
            {"name": "kelva_yay", "clips": ["k.wav"]},
            {"name": "tovo_yay", "clips": ["t.wav"]},
            {"name": "music_forest", "clips": ["forest.wav"], "music": true, "loop": true},
            {"name": "music_sea", "clips": ["sea.wav"], "music": true, "loop": true}],
          "characterSounds": [{"name": "yay", "CharacterBasedSounds": [
            {"key": "kelva", "value": "kelva_yay"}, {"key": "tovo", "value": "tovo_yay"}]}],
          "worldMusic": [{"key": "in_forest", "value": "music_forest"}, {"key": "in_sea", "value": "music_sea"}]})");
    }
    template <class T>
    T* Player() {
        // The batch closes on return, so fields the tests set on the result come after it. A
        // component that needs its fields at start-up is built inside a batch of the test's own,
        // as the music player is below.
        engine::LifecycleBatch batch;
        return engine::CreateObject("Player")->AddComponent<T>();
    }
};

TEST_F(SoundPlayersTest, ATokenStreakClimbsTheChimeAndAPauseStartsItAgain) {
    System();
    auto* chime = Player<SoundEffect_TokenPlayer>();
    chime->effect = SoundTable::Effect("chime");
    chime->resetTimer = 0.5f;
    // The gap of 10 frames, 0.17 s, is below the 0.5 s reset time, so the streak goes on: c1 to
    // c4, then round to c1 and c2.
    for (int i = 0; i < 6; ++i) {
        chime->PlaySound();
        RunFrames(10);  // a token every sixth of a second
    }
    // With the 10 frames of the last round this makes 50 frames, 0.83 s. Without the reset the
    // next clip would be c3 instead of c1.
    RunFrames(40);  // no token for longer than the reset time
    chime->PlaySound();
    // No frame runs between these two, so the second simply takes the next step, c2.
    chime->PlaySound();
    EXPECT_EQ(sound().Clips(), (std::vector<std::string>{"c1.wav", "c2.wav", "c3.wav", "c4.wav", "c1.wav",
                                                         "c2.wav", "c1.wav", "c2.wav"}));
}

TEST_F(SoundPlayersTest, TheVoiceFitsTheWornOutfitAndARequestWhileCoolingDownIsDropped) {
    System();
    auto* voice = Player<SoundEffectCharacterPlayer>();
    voice->effect = SoundTable::CharacterBased("yay");
    voice->delay = 0.2f;
    voice->cooldown = 1;
    int32_t worn = static_cast<int32_t>(SoundCharacterKind::tovo);
    // The player asks through this function, so changing the local variable is enough to change
    // the outfit.
    voice->wornCharacter = [&worn] { return worn; };
    voice->PlayCharacterSound();
    EXPECT_TRUE(sound().voices.empty()) << "after its delay";
    // The delay of 0.2 s is 12 frames; the 13th makes sure it has passed.
    RunFrames(13);
    EXPECT_EQ(sound().Clips(), std::vector<std::string>{"t.wav"});
    voice->PlayCharacterSound();  // within the cooldown
    // Longer than the delay, so a request that was merely postponed by the delay would have
    // sounded by now.
    RunFrames(30);
    EXPECT_EQ(sound().Clips().size(), 1u);
    // 13 + 30 + 30 = 73 frames, 1.2 s since the first request, so the cooldown of 1 s is over.
    RunFrames(30);
    worn = static_cast<int32_t>(SoundCharacterKind::kelva);
    voice->PlayCharacterSound();
    RunFrames(13);
    // Exactly two clips: the request made during the cooldown was not kept for later either.
    EXPECT_EQ(sound().Clips(), (std::vector<std::string>{"t.wav", "k.wav"}));
}

TEST_F(SoundPlayersTest, WorldMusicAskedForBeforeTheSoundSystemPlaysOnceItExists) {
    auto* worlds = Player<SoundWorldPlayer>();
    for (const auto& [world, music] : SoundTable::WorldMusic()) worlds->allWorldMusic.Add(world, music);
    // There is no sound system yet, so the player has to remember the choice until one registers.
    worlds->NewWorldSelected("in_sea");
    EXPECT_TRUE(sound().voices.empty());
    ActiveSoundSystem* system = System();
    // No frame has run since the system was created, so its creation itself starts the waiting
    // music.
    EXPECT_EQ(sound().Clips(), std::vector<std::string>{"sea.wav"});
    EXPECT_EQ(system->backingSource->soundEffect->name, "music_sea");
    // Once: a later sound system (a fresh process world) does not play it again.
    engine::Engine::ResetWorld();
    System();
    // The recording belongs to the backend, which outlives the world, so the first play is still
    // counted and a second would show.
    EXPECT_EQ(sound().Clips().size(), 1u);
}

TEST_F(SoundPlayersTest, EachWorldBringsItsMusicAndAWorldWithoutMusicStopsIt) {
    ActiveSoundSystem* system = System();
    auto* worlds = Player<SoundWorldPlayer>();
    for (const auto& [world, music] : SoundTable::WorldMusic()) worlds->allWorldMusic.Add(world, music);
    // PlayMusic asks this function for the world, whereas NewWorldSelected is given the key
    // directly.
    worlds->currentWorld = [] { return std::string("in_forest"); };
    worlds->PlayMusic();
    EXPECT_EQ(system->backingSource->clip(), "forest.wav");
    worlds->NewWorldSelected("in_sea");
    EXPECT_EQ(system->backingSource->clip(), "sea.wav");
    // The lowest id is the first voice started, which is the forest's.
    EXPECT_TRUE(sound().voices.begin()->second.stopped) << "the forest's music made way";
    // This key is not in the table. The backing source remains but must fall silent, not carry on
    // with the sea music.
    worlds->NewWorldSelected("in_space");
    EXPECT_FALSE(system->backingSource->isPlaying());
}

TEST_F(SoundPlayersTest, AButtonSoundsOnEveryPressUnlessBlocked) {
    System();
    int pressed = 0;
    engine::UiElement* button = nullptr;
    SoundEffectPlayer* player = nullptr;
    {
        engine::LifecycleBatch batch;
        auto* obj = engine::CreateObject("Button");
        button = obj->AddComponent<engine::UiElement>();
        // The handler is set before the sound player is added. Both presses still reach it, so the
        // player must add its sound without replacing the handler, and blocking mutes only the
        // sound.
        button->onClick = [&pressed] { ++pressed; };
        player = obj->AddComponent<SoundEffectPlayer>();
        player->effect = SoundTable::Effect("kelva_yay");
    }
    button->onClick();
    player->BlockSound();
    button->onClick();
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(sound().Clips().size(), 1u);
}

TEST_F(SoundPlayersTest, MusicPlayersStartTheBackingMusicWhenCreated) {
    ActiveSoundSystem* system = System();
    {
        // The effect is assigned after AddComponent but before the batch closes, so the player can
        // find it only if its start-up waits for the end of the batch.
        engine::LifecycleBatch batch;
        engine::CreateObject("Music")->AddComponent<SoundMusicPlayer>()->effect =
            SoundTable::Effect("music_forest");
    }
    // Fatal on failure, because the lines below dereference the backing source.
    ASSERT_TRUE(system->backingSource);
    EXPECT_TRUE(system->backingSource->isPlaying());
    EXPECT_EQ(system->backingSource->clip(), "forest.wav");
}

}  // namespace
