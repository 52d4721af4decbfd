// The sound table's reader: every slip is named by file and field, and the rest of the table plays.
#include "audio_fixture.h"

namespace {

class SoundTableTest : public AudioTest {
protected:
    // Writes the table, loads it and flattens each problem to "field: problem", so a case can
    // match on the place, the message or both. The loaded table stays in SoundTable after the
    // call, which the end of the test below relies on.
    std::vector<std::string> Problems(const std::string& json) {
        Table(json);
        ContentProblems found;
        SoundTable::Load(found);
        std::vector<std::string> out;
        for (const auto& p : found) out.push_back(p.field + ": " + p.problem);
        return out;
    }
};

TEST_F(SoundTableTest, SlipsAreNamedAndTheGoodEntriesStay) {
    Clip("ok.wav", 0.1);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a load reads it. It exists under the right name but holds no audio, unlike
    // missing.wav, which is not there.
    std::ofstream(std::filesystem::path(engine::Content::Root()) / "sounds" / "broken.wav") << "not a wav";
    struct Case {
        const char* table;
        // Only a part of the expected line, looked up with find, so a case may give just the field
        // or just the message.
        const char* problem;
    };
    // Each table has a single slip, and the reader must report it once, with no follow-up problem
    // for the same entry.
    for (const Case& c : {
             Case{
                 R"({"effects": [{"name": "a", "clips": ["missing.wav"]}]})",
                 "effects[0].clips[0]: 'missing.wav' is not a readable WAV or Ogg Vorbis file under sounds/"},
             Case{R"({"effects": [{"name": "a", "clips": ["broken.wav"]}]})",
                  "effects[0].clips[0]: 'broken.wav' is not a readable"},
             Case{R"({"effects": [{"name": "a", "clips": ["../sound_table.json"]}]})",
                  "effects[0].clips[0]: '../sound_table.json' is not a file under sounds/"},
             Case{R"({"effects": [{"name": "a", "clips": []}]})",
                  "effects[0].clips: expected at least one clip"},
             Case{R"({"effects": [{"name": "a", "clips": ["ok.wav"]}, {"name": "a", "clips": ["ok.wav"]}]})",
                  "effects[1].name: 'a' is named twice"},
             Case{R"({"effects": [{"name": "a", "clips": ["ok.wav"], "_volume": 2}]})", "effects[0]._volume"},
             Case{R"({"effects": [{"name": "a", "clips": ["ok.wav"], "volume": 1}]})", "effects[0].volume"},
             Case{R"({"effects": [], "pitchChanges": [{"name": "p", "sound": "b"}]})",
                  "pitchChanges[0].sound: unknown sound effect 'b'"},
             Case{R"({"effects": [{"name": "a", "clips": ["ok.wav"]}], "characterSounds": [{"name": "v",
                  "CharacterBasedSounds": [{"key": "robot", "value": "a"}]}]})",
                  "expected the character kind kelva or tovo, not 'robot'"},
             Case{R"({"effects": [], "worldMusic": [{"key": "in_sea", "value": "sea"}]})",
                  "unknown sound effect 'sea'"},
         }) {
        const auto problems = Problems(c.table);
        // Stops the test on a wrong count, because the next line reads problems[0].
        ASSERT_EQ(problems.size(), 1u) << c.table;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
    EXPECT_TRUE(
        Problems(
            R"({"effects": [{"name": "a", "clips": ["ok.wav"]}, {"name": "b", "clips": ["nope.wav", "ok.wav"]}]})")
            .size() == 1);
    // Reads the table left by the last Problems call. The assert guards the dereference that
    // follows.
    ASSERT_NE(SoundTable::Effect("b"), nullptr);
    // Of "nope.wav" and "ok.wav" only the unreadable clip is dropped, and the effect stays with
    // the other one.
    EXPECT_EQ(SoundTable::Effect("b")->clips, std::vector<std::string>{"ok.wav"});
}

}  // namespace
