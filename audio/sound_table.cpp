/*
 * Builds the sound table from its content file and answers lookups by name. The first lookup reads
 * the file, unless an explicit load has done so. Effects are read before the other sections, which
 * refer to them by name. Lists of unique_ptr own the entries and keep their addresses fixed as the
 * lists grow, while the maps and the references between entries hold plain pointers. An entry that
 * fails its checks is noted as a problem and left out, and reading goes on.
 */
#include "audio/sound_table.h"

#include <map>
#include <memory>
#include <set>

#include "foundation/logger.h"
#include "foundation/process_reset.h"
#include "platform/sound.h"

namespace {

// Each owning list is filled together with its map, so an entry must go into both or neither.
// worldMusic owns nothing; it points into effects.
struct Table {
    bool loaded = false;
    std::vector<std::unique_ptr<SoundEffect>> effects;
    std::map<std::string, const SoundEffect*> byName;
    std::vector<std::unique_ptr<SoundEffect_PitchChange>> pitchChangeList;
    std::map<std::string, const SoundEffect_PitchChange*> pitchChanges;
    std::vector<std::unique_ptr<SoundEffect_CharacterBased>> characterList;
    std::map<std::string, const SoundEffect_CharacterBased*> characters;
    std::vector<std::pair<std::string, const SoundEffect*>> worldMusic;
    // Holds kind and name joined, so a name missing as two kinds of sound is logged once for each.
    std::set<std::string> unknownTold;
};

Table& State() {
    static Table table;
    return table;
}

// Sources and players hold effects by pointer; a table read again (tests, content check) keeps
// the old entries alive rather than leave them pointing at freed memory.
void Retire(Table& t) {
    // Moving a table moves the owning lists but not the entries, so pointers handed out earlier
    // stay valid.
    static std::vector<Table> retired;
    if (!t.effects.empty() || !t.pitchChangeList.empty() || !t.characterList.empty())
        retired.push_back(std::move(t));
    // Puts the moved-from table into a known state. It also clears loaded and unknownTold, so the
    // next lookup reads the file and a missing name can be logged again.
    t = Table{};
}

// Exists for its initialiser, which registers the reset.
[[maybe_unused]] const bool kResetRegistered = Trevik::RegisterProcessReset(&SoundTable::ResetForTests);

// Finds only effects already in byName, so it must not be called before the effects are read.
// Callers leave out a reference that gives nullptr.
const SoundEffect* ReadReference(ContentValue value, const Table& t) {
    return value.Token("sound effect", [&t](const std::string& name) -> const SoundEffect* {
        auto it = t.byName.find(name);
        return it == t.byName.end() ? nullptr : it->second;
    });
}

void ReadEffect(ContentObject e, Table& t) {
    auto effect = std::make_unique<SoundEffect>();
    effect->name = e.Name("name");
    const auto clips = e.List("clips", Presence::Required);
    for (const ContentValue& clip : clips) {
        const std::string file = clip.Name();
        if (file.empty()) continue;
        // Comes before ClipSeconds, so a refused path is never handed to the decoder. A refused
        // clip is left out alone; the effect keeps its other clips and may end up with none.
        if (!engine::Content::IsSafePath("sounds/" + file)) {
            clip.Problem("'" + file + "' is not a file under sounds/");
            continue;
        }
        if (engine::ClipSeconds(file) <= 0) {
            clip.Problem("'" + file + "' is not a readable WAV or Ogg Vorbis file under sounds/");
            continue;
        }
        effect->clips.push_back(file);
    }
    // Looks at the authored list, not at the clips kept, so a list whose clips were all refused is
    // not reported as empty too.
    if (e.Has("clips") && clips.empty()) e.Problem("clips", "expected at least one clip");
    effect->playOnAwake = e.Bool("playOnAwake", false);
    effect->loop = e.Bool("loop", false);
    effect->music = e.Bool("music", false);
    effect->priority = e.Int("priority", 128, Between(0, 256));
    effect->_volume = e.Float("_volume", 1, Between(0, 1));
    // Tested only after every field is read, so the problems of an entry without a name are noted
    // as well.
    if (effect->name.empty()) return;
    if (t.byName.count(effect->name)) {
        e.Problem("name", "'" + effect->name + "' is named twice");
        return;
    }
    // The pointer is taken before the move below, which leaves `effect` null. Of two effects with
    // one name, the first stays.
    t.byName[effect->name] = effect.get();
    t.effects.push_back(std::move(effect));
}

void Read(Table& t, ContentProblems& problems) {
    Retire(t);
    // Must follow Retire, which clears the flag. It is set whatever the file holds, so a file with
    // problems is not read again at each lookup.
    t.loaded = true;
    ContentFile file(SoundTable::kPath, problems);
    ContentObject root = file.Root();
    for (const ContentValue& e : root.List("effects", Presence::Required)) ReadEffect(e.Object(), t);
    for (const ContentValue& v : root.List("pitchChanges")) {
        ContentObject p = v.Object();
        auto change = std::make_unique<SoundEffect_PitchChange>();
        const std::string name = p.Name("name");
        change->sound = ReadReference(p.Field("sound", Presence::Required), t);
        change->PitchChangeValue = p.Float("PitchChangeValue", 0, Between(-2, 2));
        if (name.empty() || !change->sound) continue;
        // emplace leaves the first entry in place when the name is taken, so the map never points
        // at the duplicate freed here.
        if (!t.pitchChanges.emplace(name, change.get()).second) {
            p.Problem("name", "'" + name + "' is named twice");
            continue;
        }
        t.pitchChangeList.push_back(std::move(change));
    }
    for (const ContentValue& v : root.List("characterSounds")) {
        ContentObject c = v.Object();
        auto voice = std::make_unique<SoundEffect_CharacterBased>();
        voice->name = c.Name("name");
        for (auto& [kind, effect] : c.Pairs("CharacterBasedSounds", Presence::Required)) {
            // "tovo" gives 1; an unknown kind gives -1, which no real kind uses, and is reported
            // below.
            const int32_t character = kind == "kelva"  ? static_cast<int32_t>(SoundCharacterKind::kelva)
                                      : kind == "tovo" ? static_cast<int32_t>(SoundCharacterKind::tovo)
                                                       : -1;
            if (character < 0) {
                effect.Problem("expected the character kind kelva or tovo, not '" + kind + "'");
                continue;
            }
            // A bad reference drops this character's line only; the voice and its other lines
            // stay.
            if (const SoundEffect* e = ReadReference(effect, t))
                voice->CharacterBasedSounds.Add(character, e);
        }
        if (voice->name.empty()) continue;
        if (!t.characters.emplace(voice->name, voice.get()).second) {
            c.Problem("name", "'" + voice->name + "' is named twice");
            continue;
        }
        t.characterList.push_back(std::move(voice));
    }
    for (auto& [world, effect] : root.Pairs("worldMusic"))
        if (const SoundEffect* e = ReadReference(effect, t)) t.worldMusic.emplace_back(world, e);
}

Table& Loaded() {
    Table& t = State();
    if (!t.loaded) {
        ContentProblems problems;
        Read(t, problems);
        LogContentProblems("Sound table", problems);
    }
    return t;
}

// Serves all three maps: the return type is the map's value type, a plain pointer, so nullptr can
// stand for a miss.
template <class Map>
auto Lookup(const Map& map, const std::string& name, const char* what) -> decltype(map.begin()->second) {
    auto it = map.find(name);
    if (it != map.end()) return it->second;
    // insert reports true only the first time a key goes in, which limits the log to one line.
    // State() is enough here, as the callers have already loaded the table.
    if (State().unknownTold.insert(std::string(what) + name).second)
        Logger::LogError(std::string("Sound table: no ") + what + " '" + name + "'; it plays nothing");
    return nullptr;
}

}  // namespace

const SoundEffect* SoundTable::Effect(const std::string& name) {
    return Lookup(Loaded().byName, name, "sound effect");
}
const SoundEffect_PitchChange* SoundTable::PitchChange(const std::string& name) {
    return Lookup(Loaded().pitchChanges, name, "pitch-change sound");
}
const SoundEffect_CharacterBased* SoundTable::CharacterBased(const std::string& name) {
    return Lookup(Loaded().characters, name, "character sound");
}
const SoundEffect_CharacterBased* SoundTable::FindCharacterBased(const std::string& name) {
    const auto& characters = Loaded().characters;
    auto it = characters.find(name);
    return it == characters.end() ? nullptr : it->second;
}
const std::vector<std::pair<std::string, const SoundEffect*>>& SoundTable::WorldMusic() {
    return Loaded().worldMusic;
}
std::vector<const SoundEffect*> SoundTable::AllEffects() {
    std::vector<const SoundEffect*> out;
    for (const auto& e : Loaded().effects) out.push_back(e.get());
    return out;
}

// Reads even when a table is already loaded, and leaves the problems to the caller instead of
// logging them.
void SoundTable::Load(ContentProblems& problems) {
    Read(State(), problems);
}

void SoundTable::ResetForTests() {
    Retire(State());
}
