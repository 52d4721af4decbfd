// The two saved volumes: stored under "SoundSettings", read back at the next start, kept in range,
// and a record that does not read starts both at 1 with its text kept beside the store.
#include "audio_fixture.h"

namespace {

class SoundSettingsTest : public AudioTest {};

// The two checks before any change pin the starting volumes at 1. Music then goes to 0, so a
// restart that fell back to the defaults would show.
TEST_F(SoundSettingsTest, VolumesSurviveARestartInTheStoredForm) {
    EXPECT_EQ(StaticSoundSystem::globalMusicVolume(), 1);
    EXPECT_EQ(StaticSoundSystem::globalSPXVolume(), 1);
    StaticSoundSystem::SetMusicVolume(0);
    StaticSoundSystem::SetSPXVolume(0.3f);
    // The whole text is compared, so key order and number form both count: the 0 is written as
    // 0.0, and 0.3f as 0.3 without float noise.
    EXPECT_EQ(SDM::ReadString("SoundSettings"), R"({"globalMusicVolume":0.0,"globalSPXVolume":0.3})");
    InstallStore(SDM::Save());
    EXPECT_EQ(StaticSoundSystem::globalMusicVolume(), 0);
    EXPECT_FLOAT_EQ(StaticSoundSystem::globalSPXVolume(), 0.3f);
}

TEST_F(SoundSettingsTest, StoredRecordsAreReadWithTheirSlipsMended) {
    struct Case {
        const char* stored;
        float music, effects;
        // One unreadable field drops the whole record: with "loud" for music, the stored effects
        // volume 0 is not used and both end at 1.
        bool kept;  // the text went beside the store
    };
    for (const Case& c : {
             Case{R"({"globalMusicVolume":0.5,"globalSPXVolume":0.25})", 0.5f, 0.25f, false},
             Case{R"({"globalMusicVolume":7,"globalSPXVolume":-2})", 1, 0, false},  // clamped
             Case{R"({"globalSPXVolume":0})", 1, 0, false},                         // one missing
             Case{"not json", 1, 1, true},
             Case{"[0, 1]", 1, 1, true},
             Case{R"({"globalMusicVolume":"loud","globalSPXVolume":0})", 1, 1, true},
         }) {
        InstallStore("");
        SDM::WriteString("SoundSettings", c.stored);
        // The record has to be written before Save, because the second install starts from the
        // saved text.
        InstallStore(SDM::Save());
        EXPECT_FLOAT_EQ(StaticSoundSystem::globalMusicVolume(), c.music) << c.stored;
        EXPECT_FLOAT_EQ(StaticSoundSystem::globalSPXVolume(), c.effects) << c.stored;
        // The empty check must come first, as back() needs an element. Comparing the text also
        // keeps a backup of an earlier case from counting, since each case stores a different
        // text.
        const bool kept = !store->backups.empty() && store->backups.back().slotKey == "SoundSettings" &&
                          store->backups.back().text == c.stored;
        EXPECT_EQ(kept, c.kept) << c.stored;
    }
}

TEST_F(SoundSettingsTest, SetVolumesStayInRangeAndANonNumberIsRefused) {
    StaticSoundSystem::SetMusicVolume(3);
    EXPECT_EQ(StaticSoundSystem::globalMusicVolume(), 1);
    StaticSoundSystem::SetSPXVolume(-1);
    EXPECT_EQ(StaticSoundSystem::globalSPXVolume(), 0);
    // The volume is 0 from the call before, so a NaN that was stored, or that reset the volume to
    // 1, would fail the next check.
    StaticSoundSystem::SetSPXVolume(std::nanf(""));
    EXPECT_EQ(StaticSoundSystem::globalSPXVolume(), 0);
    EXPECT_EQ(Logged("effectsVolume is not a number"), 1);
}

TEST_F(SoundSettingsTest, AReloadedStoreBringsItsVolumesToEveryListener) {
    int told = 0;
    StaticSoundSystem::AddGlobalVolumeChanged([&told] { ++told; });
    StaticSoundSystem::SetMusicVolume(0);
    EXPECT_EQ(told, 1);
    // A pasted blob with other volumes (the tool's save load).
    SDM::WriteString("SoundSettings", R"({"globalMusicVolume":1.0,"globalSPXVolume":0.0})");
    SDM::Load(SDM::Save());
    // Music goes from 0 to 1 and effects from 1 to 0, yet the count rises only from 1 to 2: one
    // call covers the whole reload.
    EXPECT_EQ(told, 2);
    EXPECT_EQ(StaticSoundSystem::globalMusicVolume(), 1);
    EXPECT_EQ(StaticSoundSystem::globalSPXVolume(), 0);
}

}  // namespace
