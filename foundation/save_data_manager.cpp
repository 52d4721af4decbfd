/*
 * Keeps four typed dictionaries in one process-wide state and stores them as a single JSON blob
 * through a handler. Reads and writes first make sure the stored blob has been loaded; a write
 * changes memory and raises a flag, and a save builds the blob from all four dictionaries and
 * lowers the flags. A load replaces the dictionaries, makes sure of the version marker, saves, and
 * then runs the reload callbacks. The Impl functions skip the first-use load because they also run
 * inside it. No lock guards the state, so calls must not overlap between threads.
 */
#include "foundation/save_data_manager.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "foundation/json_text.h"
#include "foundation/logger.h"
#include "foundation/process_reset.h"
#include "platform/json.h"
#include "platform/preferences.h"

namespace Trevik::SaveLoad {
namespace {

/// A dictionary that enumerates in insertion order (as the blob requires).
template <class V>
class OrderedMap {
public:
    // The pointer is good only until the next Set or Clear, since adding an entry can move the
    // whole vector. Null means the key is absent.
    const V* Find(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(const std::string& key) const { return index_.count(key) != 0; }
    /// Insert or overwrite; returns the entry's position (stable until Clear).
    size_t Set(const std::string& key, V value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            // An overwritten entry stays in its place: setting a, b and then a again still
            // enumerates a, b, and the positions used by StringFragments remain right.
            entries_[it->second].second = std::move(value);
            return it->second;
        }
        // The size before the append is the position the new entry is about to take, 0 for the
        // first one.
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return entries_.size() - 1;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    const std::vector<std::pair<std::string, V>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, V>> entries_;
    std::unordered_map<std::string, size_t> index_;
};

// How each string entry appears inside the blob: `"key":"value"` escaped for the string
// dictionary's text and escaped again for the pair's Value string. Escaping works byte by byte on
// valid UTF-8 (which every escaped piece is), so the blob's String pair is the concatenation of
// these fragments: a save re-escapes only the documents written since the last one.
struct StringFragments {
    // Both vectors run parallel to the string dictionary's entries: text[i] belongs to entry i and
    // may be used only while valid[i] is not 0.
    std::vector<std::string> text;
    std::vector<char> valid;
    void Invalidate(size_t i) {
        // A new entry can lie past the end, because the vectors grow only in AppendStringPair. It
        // starts there as not valid, so nothing has to be marked here.
        if (i < valid.size()) valid[i] = 0;
    }
    void Clear() {
        text.clear();
        valid.clear();
    }
};

struct Dictionaries {
    OrderedMap<std::string> strings;
    OrderedMap<int32_t> ints;
    OrderedMap<bool> bools;
    OrderedMap<float> floats;
    StringFragments fragments;
    void Clear() {
        strings.Clear();
        ints.Clear();
        bools.Clear();
        floats.Clear();
        // Positions start again at 0 after a clear, so fragments left behind would be written in
        // place of the new entries.
        fragments.Clear();
    }
};

struct Callback {
    int id;
    std::function<void()> fn;
};

struct StoreState {
    Dictionaries data;
    // Raised by a write to the matching dictionary and lowered by a save. DelayedSave does nothing
    // while all four are down.
    bool stringCheck = false, intCheck = false, boolCheck = false, floatCheck = false;
    std::unique_ptr<ISaveDataHandler> handler;
    bool loaded = false;
    // True during the first-use load, so that a public call made from inside it returns from
    // EnsureLoaded at once instead of starting a second load.
    bool loading = false;
    std::vector<Callback> callbacks;  // ids ascending (appended in order)
    int nextCallbackId = 1;
    std::string scratch;    // reused while building a blob
    int batchDepth = 0;     // SaveBatch objects alive
    bool heldSave = false;  // a save was asked for while they live
};

// Never destroyed: a save on the quit path may run during static destruction.
StoreState& S() {
    static auto* s = new StoreState();
    return *s;
}

// Runs during static initialisation. The list it adds to is created on first use, so the order in
// which source files are initialised does not matter.
[[maybe_unused]] const bool kResetRegistered = RegisterProcessReset(&SaveDataManager::ResetForTests);

ISaveDataHandler& HandlerRef() {
    auto& s = S();
    // Created on demand, so after SetHandlerForTests(nullptr) the next use is back on the
    // preference store.
    if (!s.handler) s.handler = std::make_unique<PreferencesSaveDataHandler>();
    return *s.handler;
}

// ---- Parsing ----

using engine::Json;

// Parse one dictionary's JSON text into `out`. Returns "" or what is wrong.
template <class V, class Convert>
std::string ParseDictionary(const Json& valueMember, const char* pairKey, OrderedMap<V>& out,
                            Convert convert) {
    out.Clear();
    const std::string where = std::string("the \"") + pairKey + "\" pair";
    if (valueMember.is_null()) return "";  // no dictionary: empty
    if (!valueMember.is_string()) return where + " has a Value that is not a string";
    // The Value is JSON text held in a JSON string, hence this second parse. The false argument
    // makes bad text give a discarded value instead of an exception.
    Json dict = Json::parse(valueMember.get_ref<const std::string&>(), nullptr, false);
    if (dict.is_discarded()) return where + " holds a Value that is not valid JSON";
    if (dict.is_null()) return "";  // the JSON literal null: an empty dictionary
    if (!dict.is_object()) return where + " holds a Value that is not a JSON object";
    for (auto& [key, value] : dict.items()) {
        V v{};
        if (!convert(value, v)) {
            // One bad value empties the whole dictionary, so a failed parse does not leave half of
            // it behind.
            out.Clear();
            return where + ": the value of \"" + key + "\" has the wrong type";
        }
        out.Set(key, std::move(v));
    }
    return "";
}

bool ToString(const Json& j, std::string& v) {
    // A null is taken as an empty string, whereas the three other converters refuse it.
    if (j.is_null()) {
        v.clear();
        return true;
    }
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
}
bool ToInt(const Json& j, int32_t& v) {
    // Unsigned has to be tested first, because is_number_integer is true for it as well:
    // 18446744073709551615 read as int64_t would become -1 and be accepted.
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT32_MAX)) return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    // Stricter than ReadWholeValue: a float is refused even when it is whole, so 5.0 makes the
    // dictionary fail.
    if (!j.is_number_integer()) return false;
    auto i = j.get<int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) return false;
    v = static_cast<int32_t>(i);
    return true;
}
bool ToBool(const Json& j, bool& v) {
    if (!j.is_boolean()) return false;
    v = j.get<bool>();
    return true;
}
bool ToFloat(const Json& j, float& v) {
    if (j.is_number()) {
        // Round to float32 without the undefined out-of-range conversion: values up to half a
        // unit above FLT_MAX still round to FLT_MAX, beyond that to infinity.
        const double d = j.get<double>();
        const double a = std::fabs(d);
        // Floats just below FLT_MAX are 2^104 apart, so half a step is 2^103. The sum is exact in
        // a double, and a value exactly there rounds to infinity, which is why the test below uses
        // >=.
        const double overflow = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
        if (a >= overflow)
            v = d > 0 ? INFINITY : -INFINITY;
        else if (a > static_cast<double>(FLT_MAX))
            v = d > 0 ? FLT_MAX : -FLT_MAX;
        else
            v = static_cast<float>(d);
        return true;
    }
    if (j.is_string()) {  // how non-finite floats are written (as Json.NET does)
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN")
            v = std::nanf("");
        else if (s == "Infinity")
            v = INFINITY;
        else if (s == "-Infinity")
            v = -INFINITY;
        else
            return false;
        return true;
    }
    return false;
}

// ---- Building the blob ----

void AppendPair(std::string& blob, const char* key, const std::string& dictionaryText) {
    blob += "{\"Key\":\"";
    blob += key;  // constant, nothing to escape
    blob += "\",\"Value\":";
    // The dictionary's text becomes a string inside the blob, so its quotes are escaped: {"a":1}
    // is written as "{\"a\":1}".
    Trevik::Utils::AppendJsonString(blob, dictionaryText);
    blob += '}';
}

template <class V, class Write>
void AppendDictionary(std::string& out, const OrderedMap<V>& map, Write write) {
    // The text is replaced, not extended, so the rows of kPairs can all pass the same scratch
    // string.
    out.clear();
    out += '{';
    bool first = true;
    for (const auto& [key, value] : map.entries()) {
        if (!first) out += ',';
        first = false;
        Trevik::Utils::AppendJsonString(out, key);
        out += ':';
        write(out, value);
    }
    out += '}';
}

void AppendStringPair(std::string& blob, Dictionaries& d, std::string& scratch) {
    auto& entries = d.strings.entries();
    auto& f = d.fragments;
    // Entries added since the last save get an empty fragment marked 0 and are built in the loop
    // below. The first loop also adds up the lengths, and the second only joins.
    f.text.resize(entries.size());
    f.valid.resize(entries.size(), 0);
    size_t total = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!f.valid[i]) {
            scratch.clear();
            // For key a and value b, scratch becomes "a":"b" and the fragment \"a\":\"b\". The
            // quotes around the whole Value are added once, outside the fragments.
            Trevik::Utils::AppendJsonString(scratch, entries[i].first);
            scratch += ':';
            Trevik::Utils::AppendJsonString(scratch, entries[i].second);
            f.text[i].clear();
            Trevik::Utils::AppendJsonStringContent(f.text[i], scratch);
            f.valid[i] = 1;
        }
        total += f.text[i].size() + 1;
    }
    // Each entry was counted with one extra byte for its comma, so joining the fragments does not
    // keep growing the blob.
    blob.reserve(blob.size() + total + 256);
    blob += "{\"Key\":\"";
    blob += SaveDataManager::StringDictionaryKey;
    blob += "\",\"Value\":\"{";
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i) blob += ',';
        blob += f.text[i];
    }
    blob += "}\"}";
}

void WriteIntValue(std::string& o, int32_t v) {
    o += std::to_string(v);
}
void WriteBoolValue(std::string& o, bool v) {
    o += v ? "true" : "false";
}
void WriteFloatValue(std::string& o, float v) {
    // JSON has no literal for NaN or the infinities, so they are written as strings, which ToFloat
    // accepts on the way back.
    if (std::isfinite(v))
        o += engine::FloatToText(v);
    else
        o += '"' + engine::FloatToText(v) + '"';  // "NaN", "Infinity", "-Infinity"
}

// ---- The four pairs, in blob order: how each is read from a load and written by a save ----

struct PairRow {
    const char* key;
    /// Replaces its dictionary from the pair's Value; "" or what is wrong.
    std::string (*parse)(const Json& value, Dictionaries& d);
    /// Appends the pair, built from its dictionary, to the blob.
    void (*append)(std::string& blob, Dictionaries& d, std::string& scratch);
};

// The order here is both the order written and the order parsed. ParseBlob demands every row, so
// with a row added, blobs stored without that pair would be rejected.
constexpr PairRow kPairs[] = {
    {SaveDataManager::StringDictionaryKey,
     [](const Json& v, Dictionaries& d) {
         return ParseDictionary(v, SaveDataManager::StringDictionaryKey, d.strings, ToString);
     },
     AppendStringPair},
    {SaveDataManager::IntDictionaryKey,
     [](const Json& v, Dictionaries& d) {
         return ParseDictionary(v, SaveDataManager::IntDictionaryKey, d.ints, ToInt);
     },
     [](std::string& blob, Dictionaries& d, std::string& scratch) {
         AppendDictionary(scratch, d.ints, WriteIntValue);
         AppendPair(blob, SaveDataManager::IntDictionaryKey, scratch);
     }},
    {SaveDataManager::BoolDictionaryKey,
     [](const Json& v, Dictionaries& d) {
         return ParseDictionary(v, SaveDataManager::BoolDictionaryKey, d.bools, ToBool);
     },
     [](std::string& blob, Dictionaries& d, std::string& scratch) {
         AppendDictionary(scratch, d.bools, WriteBoolValue);
         AppendPair(blob, SaveDataManager::BoolDictionaryKey, scratch);
     }},
    {SaveDataManager::FloatDictionaryKey,
     [](const Json& v, Dictionaries& d) {
         return ParseDictionary(v, SaveDataManager::FloatDictionaryKey, d.floats, ToFloat);
     },
     [](std::string& blob, Dictionaries& d, std::string& scratch) {
         AppendDictionary(scratch, d.floats, WriteFloatValue);
         AppendPair(blob, SaveDataManager::FloatDictionaryKey, scratch);
     }},
};

// The pair-by-pair step of a load, into `d` (already empty). Returns "" when all four pairs were
// taken; otherwise what went wrong. Dictionaries replaced before the failure keep their contents.
std::string ParseBlob(const std::string& text, Dictionaries& d) {
    Json blob = Json::parse(text, nullptr, false);
    if (blob.is_discarded()) return "the blob is not valid JSON";
    if (!blob.is_array()) return "the blob is not a JSON array";
    for (const auto& pair : blob)
        if (!pair.is_object()) return "an entry of the blob is not a {Key, Value} object";

    // Pairs are found by key (the first one wins), so their order in the array does not matter.
    auto find = [&](const char* key) -> const Json* {
        for (const auto& pair : blob) {
            auto it = pair.find("Key");
            if (it != pair.end() && it->is_string() && it->get_ref<const std::string&>() == key) {
                auto v = pair.find("Value");
                static const Json kNull;
                // A pair with no Value counts as null, which ParseDictionary reads as an empty
                // dictionary; only a pair that is absent altogether is an error.
                return v == pair.end() ? &kNull : &*v;
            }
        }
        return nullptr;
    };
    for (const auto& row : kPairs) {
        const Json* v = find(row.key);
        if (!v) return std::string("the blob has no \"") + row.key + "\" pair";
        // Stops at the first bad pair. If "Bool" is bad, strings and ints are already filled,
        // while bools and floats stay empty.
        if (auto e = row.parse(*v, d); !e.empty()) return e;
    }
    return "";
}

std::string BuildBlob() {
    auto& s = S();
    std::string blob;
    blob += '[';
    for (const auto& row : kPairs) {
        if (&row != kPairs) blob += ',';
        row.append(blob, s.data, s.scratch);
    }
    blob += ']';
    return blob;
}

// ---- Internal operations (no first-use check: they run inside the first-use load) ----

void ResetChecksImpl() {
    auto& s = S();
    s.stringCheck = s.intCheck = s.boolCheck = s.floatCheck = false;
}

std::string SaveImpl() {
    auto& s = S();
    std::string blob = BuildBlob();
    // Inside a batch only the handler call is put off. The blob is still built and returned, and
    // the flags are still lowered, because the end of the batch will save.
    if (s.batchDepth > 0)
        s.heldSave = true;
    else
        HandlerRef().Save(SaveDataManager::SlotKey, blob);
    ResetChecksImpl();
    return blob;
}

void ClearAllDataImpl() {
    auto& s = S();
    s.data.Clear();
    // Keep the version marker, or the next start would discard everything written after this.
    s.data.ints.Set(SaveDataManager::versionControlKey, SaveDataManager::versionNumber);
    SaveImpl();
}

void CheckVersionControlImpl() {
    auto& s = S();
    // Only the marker's presence counts, not its number: data with another version number is kept
    // and stamped with the current one. Without a marker everything is cleared.
    if (!s.data.ints.Contains(SaveDataManager::versionControlKey)) ClearAllDataImpl();
    s.data.ints.Set(SaveDataManager::versionControlKey, SaveDataManager::versionNumber);
    s.intCheck = true;
    SaveImpl();
}

void RunCallbacksImpl() {
    // Snapshot: a callback may register or unregister others. Unregistered ones are skipped.
    std::vector<int> ids;
    ids.reserve(S().callbacks.size());
    for (const auto& c : S().callbacks) ids.push_back(c.id);
    for (int id : ids) {
        // Copied out before the call, because a callback that registers or unregisters changes the
        // vector and could destroy the function while it runs.
        std::function<void()> fn;
        for (const auto& c : S().callbacks)
            if (c.id == id) {
                fn = c.fn;
                break;
            }
        if (fn) fn();
    }
}

// A blob is about to be discarded (wholly or in part): keep its text first.
void KeepDiscarded(const std::string& text, bool fromStore, const std::string& reason, bool unparseable) {
    auto& handler = HandlerRef();
    const std::string tag = unparseable ? "corrupt" : "discarded";
    const std::string source = fromStore ? "The stored save blob" : "The save blob given to Load";
    // An empty result means the text could not be kept, which is logged as an error rather than a
    // warning.
    std::string where = handler.Backup(SaveDataManager::SlotKey, tag, text);
    if (where.empty())
        Logger::LogError(source + " is discarded (" + reason + ") and could not be kept anywhere");
    else
        Logger::LogWarning(source + " is discarded (" + reason + "); its text was kept in " + where);
    // A blob that came from the store is the stored one, and it has just been kept.
    if (fromStore) return;
    // The blob stored until now is about to be replaced by the store's own save: keep it too.
    std::string stored = handler.Load(SaveDataManager::SlotKey);
    // Nothing is stored, or it is the text kept a moment ago, so a second copy would add nothing.
    if (stored.empty() || stored == text) return;
    std::string previous = handler.Backup(SaveDataManager::SlotKey, "previous", stored);
    if (!previous.empty())
        Logger::LogWarning("The save blob stored before this load was kept in " + previous);
}

void LoadImpl(const std::string& customLoad, bool fromStore) {
    auto& s = S();
    // This clears the fragments as well, which ParseDictionary does not do for the string
    // dictionary it refills. Empty text skips the parsing and leaves a fresh state without an
    // error.
    s.data.Clear();
    if (!customLoad.empty()) {
        std::string problem = ParseBlob(customLoad, s.data);
        // Looked up now, because CheckVersionControlImpl adds the marker and would hide that it
        // was missing.
        const bool markerMissing = !s.data.ints.Contains(SaveDataManager::versionControlKey);
        if (!problem.empty()) Logger::LogError(SaveDataManager::LoadErrorMessage);
        // The text has to be kept before CheckVersionControlImpl runs, since the save made there
        // replaces the stored blob.
        if (!problem.empty() || markerMissing)
            KeepDiscarded(customLoad, fromStore,
                          problem.empty() ? "it has no \"VersionControl\" marker" : problem,
                          !problem.empty());
    }
    // What was parsed before a failure survives if the marker is among it: with a bad "Float" pair
    // the other three dictionaries stay, but with a bad "String" pair the ints were never read, so
    // everything is cleared.
    CheckVersionControlImpl();
    // Last, so that the callbacks read the final dictionaries.
    RunCallbacksImpl();
}

void EnsureLoaded() {
    auto& s = S();
    // The second test covers calls made while the load is still running; they see the state as far
    // as it has been built.
    if (s.loaded || s.loading) return;
    s.loading = true;
    ResetChecksImpl();
    std::string stored = HandlerRef().Load(SaveDataManager::SlotKey);
    LoadImpl(stored, /*fromStore=*/true);
    s.loading = false;
    s.loaded = true;
}

}  // namespace

SaveBatch::SaveBatch() {
    // Does not load the store. If the first use comes inside the batch, the save made by that load
    // is held too.
    ++S().batchDepth;
}

SaveBatch::~SaveBatch() {
    auto& s = S();
    // With two batches nested, the inner one brings the depth to 1 and returns; the outer one
    // brings it to 0 and saves, once, however many saves were asked for.
    if (--s.batchDepth > 0 || !s.heldSave) return;
    s.heldSave = false;
    // Builds the blob afresh, so it also holds values written after the last save that was asked
    // for.
    SaveImpl();
}

// ---- Handlers ----

std::string ISaveDataHandler::Backup(const std::string& slotKey, const std::string& tag,
                                     const std::string& text) {
    // The shared way of keeping a text, used by a handler with no Backup of its own.
    // MemorySaveDataHandler has one, so its backups stay in memory.
    return engine::Preferences::WriteBackupFile(slotKey, tag, text);
}

void PreferencesSaveDataHandler::Save(const std::string& slotKey, const std::string& json) {
    // SetString changes the preference store, and Save then flushes it to disk, so both are needed
    // for the blob to last.
    engine::Preferences::SetString(slotKey, json);
    engine::Preferences::Save();
}

std::string PreferencesSaveDataHandler::Load(const std::string& slotKey) {
    return engine::Preferences::GetString(slotKey, "");
}

void MemorySaveDataHandler::Save(const std::string& slotKey, const std::string& json) {
    ++saveCount;
    slots[slotKey] = json;
}

std::string MemorySaveDataHandler::Load(const std::string& slotKey) {
    ++loadCount;
    auto it = slots.find(slotKey);
    return it == slots.end() ? std::string() : it->second;
}

std::string MemorySaveDataHandler::Backup(const std::string& slotKey, const std::string& tag,
                                          const std::string& text) {
    backups.push_back({slotKey, tag, text});
    // Numbered after the push, so the first backup of slot s with tag bad is "memory:s.bad-1". The
    // count runs across all slots and tags.
    return "memory:" + slotKey + "." + tag + "-" + std::to_string(backups.size());
}

// ---- SaveDataManager ----

std::string SaveDataManager::ReadString(const std::string& key) {
    EnsureLoaded();
    const auto* v = S().data.strings.Find(key);
    // An absent key and a stored empty string look the same to the caller.
    return v ? *v : std::string();
}

SaveDataManager::IntRead SaveDataManager::ReadInt(const std::string& key) {
    EnsureLoaded();
    const auto* v = S().data.ints.Find(key);
    // The second member tells a stored 0 from an absent key, which the other three readers cannot
    // do.
    return v ? IntRead{*v, true} : IntRead{0, false};
}

bool SaveDataManager::ReadBool(const std::string& key) {
    EnsureLoaded();
    const auto* v = S().data.bools.Find(key);
    return v ? *v : false;
}

float SaveDataManager::ReadFloat(const std::string& key) {
    EnsureLoaded();
    const auto* v = S().data.floats.Find(key);
    return v ? *v : 0.0f;
}

void SaveDataManager::WriteString(const std::string& key, const std::string& value) {
    EnsureLoaded();
    // Set gives the entry's position, and only that fragment is marked stale; the next save reuses
    // the others as they are.
    S().data.fragments.Invalidate(S().data.strings.Set(key, value));
    S().stringCheck = true;
}

void SaveDataManager::WriteInt(const std::string& key, int32_t value) {
    EnsureLoaded();
    S().data.ints.Set(key, value);
    S().intCheck = true;
}

void SaveDataManager::WriteBool(const std::string& key, bool value) {
    EnsureLoaded();
    S().data.bools.Set(key, value);
    S().boolCheck = true;
}

void SaveDataManager::WriteFloat(const std::string& key, float value) {
    EnsureLoaded();
    S().data.floats.Set(key, value);
    S().floatCheck = true;
}

std::string SaveDataManager::Save() {
    EnsureLoaded();
    return SaveImpl();
}

void SaveDataManager::DelayedSave() {
    EnsureLoaded();
    // With no write since the last save, no blob is built and the handler is not called.
    if (CheckAllChecks()) SaveImpl();
}

void SaveDataManager::FakeSaveFuntion() {}

void SaveDataManager::ClearAllData() {
    EnsureLoaded();
    // The reload callbacks are not run here. A caller whose managers hold values in memory has to
    // call RunReloadCallbacks as well, as ResetAllProgress does.
    ClearAllDataImpl();
}

void SaveDataManager::Load(const std::string& customLoad) {
    // The first-use load must come first; otherwise the next call would run it and replace the
    // given blob with the stored one.
    EnsureLoaded();
    LoadImpl(customLoad, /*fromStore=*/false);
}

bool SaveDataManager::CheckAllChecks() {
    EnsureLoaded();
    const auto& s = S();
    return s.stringCheck || s.intCheck || s.boolCheck || s.floatCheck;
}

void SaveDataManager::ResetChecks() {
    EnsureLoaded();
    // Lowers the flags without saving. The values stay in memory, but DelayedSave ignores them
    // until another write; a plain Save still stores them.
    ResetChecksImpl();
}

void SaveDataManager::CheckVersionControl() {
    EnsureLoaded();
    CheckVersionControlImpl();
}

bool SaveDataManager::StringDictionaryCheck() {
    // The load has to come before the flag is read, because it ends in a save that lowers all the
    // flags.
    return EnsureLoaded(), S().stringCheck;
}
bool SaveDataManager::IntDictionaryCheck() {
    return EnsureLoaded(), S().intCheck;
}
bool SaveDataManager::BoolDictionaryCheck() {
    return EnsureLoaded(), S().boolCheck;
}
bool SaveDataManager::FloatDictionaryCheck() {
    return EnsureLoaded(), S().floatCheck;
}

int SaveDataManager::RegisterReloadCallback(std::function<void()> callback) {
    // Loading first means the new callback is not run by the first-use load, only by later ones.
    EnsureLoaded();
    auto& s = S();
    // Ids are not reused, and SetHandlerForTests leaves the counter alone, so an old id cannot
    // remove a newer callback.
    const int id = s.nextCallbackId++;
    s.callbacks.push_back({id, std::move(callback)});
    return id;
}

void SaveDataManager::UnregisterReloadCallback(int id) {
    // An unknown id is ignored. Erasing keeps the rest in their order, which is the order they run
    // in.
    auto& cbs = S().callbacks;
    for (auto it = cbs.begin(); it != cbs.end(); ++it)
        if (it->id == id) {
            cbs.erase(it);
            return;
        }
}

void SaveDataManager::RunReloadCallbacks() {
    EnsureLoaded();
    RunCallbacksImpl();
}

std::string SaveDataManager::StoredBlob() {
    EnsureLoaded();
    // Asks the handler, not the dictionaries: during a batch this is still the blob from before
    // the held save.
    return HandlerRef().Load(SlotKey);
}

void SaveDataManager::KeepBadRecord(const std::string& key, const std::string& text,
                                    const std::string& problem) {
    // Filed under the record's own key instead of the slot's. This only keeps the text and logs;
    // the dictionaries are not changed here.
    const std::string where = HandlerRef().Backup(key, "bad", text);
    const std::string what = "The stored record \"" + key + "\" is bad (" + problem + ") and is reset";
    if (where.empty())
        Logger::LogError(what + "; its text could not be kept anywhere");
    else
        Logger::LogError(what + "; its text was kept in " + where);
}

std::string SaveDataManager::CheckBlob(const std::string& blob) {
    if (blob.empty()) return "the blob is empty";
    // Parsed into local dictionaries, so a blob can be tried without touching the live data, the
    // handler or the callbacks.
    Dictionaries d;
    std::string problem = ParseBlob(blob, d);
    if (!problem.empty()) return problem;
    if (!d.ints.Contains(versionControlKey))
        return "the blob has no \"VersionControl\" marker in its \"Int\" pair, so Load would discard it";
    return "";
}

bool SaveDataManager::loaded() {
    // Answers without starting the first-use load.
    return S().loaded;
}

ISaveDataHandler* SaveDataManager::Handler() {
    EnsureLoaded();
    return &HandlerRef();
}

void SaveDataManager::SetHandlerForTests(std::unique_ptr<ISaveDataHandler> handler) {
    auto& s = S();
    // A held save concerned the data being dropped. batchDepth is left alone, because SaveBatch
    // objects still alive will lower it when they end.
    s.heldSave = false;
    s.data.Clear();
    ResetChecksImpl();
    // Callbacks are dropped with the data, so a manager has to register again to hear of later
    // loads.
    s.callbacks.clear();
    s.loaded = false;
    s.loading = false;
    // Nothing is read from the new handler yet; the next call that needs the data loads from it.
    s.handler = std::move(handler);
}

void SaveDataManager::ResetForTests() {
    SetHandlerForTests(nullptr);
}

}  // namespace Trevik::SaveLoad
