#pragma once
// The one reader of the game's authored content files. Every loader reads through it, so every
// file reports its problems the same way: a list of {file, field, what was expected}, and the
// loader carries on with the field's default. Nothing here throws.
//
// A field is declared once, where it is read: its key, its type (the call), its default and its
// valid range. That one call reads the value, checks it and names it in any problem:
//
//     ContentProblems problems;
//     ContentFile file("runner/physics.json", problems);
//     ContentObject root = file.Root();
//     physics.radius = root.Float("radius", 0.5f, Positive(5));
//     physics.layers.ground = root.Object("layers").Int("ground", 8, Between(0, 31));
//     for (const ContentValue& lane : root.List("lanes", Presence::Required)) {
//         ContentObject record = lane.Object();
//         float x = record.Float("Value", 0, Between(-20, 20));
//     }
//
// - Problems name the field by its path from the file's root: "buckets[2].probabilityList[0].tier".
// - Every number has a range; a value outside it (or of the wrong type) is a problem and the
//   default stays. Whole numbers must be written as such (3, not 3.0).
// - A JSON null counts as absent. An absent optional field quietly keeps its default; an absent
//   required one is reported as "missing" (unless its whole object is absent: that was reported,
//   or the object is optional).
// - A key that no call asks for is reported as an "unknown field" when its object goes out of
//   scope, so a misspelt key is never silently ignored. `Ignore` allows a key that is read
//   elsewhere; `Dismiss` drops the rest of a record that is being skipped.
// - Names of shared events and variables (`SharedName`) must be in the game's table of shared
//   names, of the right kind.
// - Objects and values point into their file: they must not outlive it.
//
// A loader notes its problems in the caller's list; the game logs them (LogContentProblems) and
// plays on, and `tumbleway-tool content check` prints them. A new kind of content file gets its
// loader a row in the check's table (programs/tool/content_commands.cpp).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "foundation/shared_names.h"
#include "platform/content.h"
#include "platform/json.h"
#include "platform/math.h"

/// One problem of a content file: the file, the field and what is wrong.
struct ContentProblem {
    std::string file;
    std::string field;
    std::string problem;
    /// "file: field: problem"
    std::string Text() const { return file + ": " + field + ": " + problem; }
};
using ContentProblems = std::vector<ContentProblem>;

/// The valid values of a number: from `min` to `max`, each end left out when open.
struct ContentRange {
    double min = 0;
    double max = 0;
    bool minOpen = false;
    bool maxOpen = false;

    bool Contains(double value) const;
    /// "from 0 to 5", "above 0 and at most 5", ...
    std::string Text() const;
};
/// From `min` to `max`, both included.
constexpr ContentRange Between(double min, double max) {
    return {min, max, false, false};
}
/// Above 0 and at most `max`: lengths, speeds, durations.
constexpr ContentRange Positive(double max) {
    return {0, max, true, false};
}
/// From 0 to `max`.
constexpr ContentRange NotNegative(double max) {
    return {0, max, false, false};
}
/// A probability or share, from 0 to 1.
constexpr ContentRange Fraction() {
    return {0, 1, false, false};
}

enum class Presence { Optional, Required };

class ContentFile;
class ContentObject;

/// One value of a file and where it sits. An absent value (no JSON at all) reads as the default
/// without a problem; whether it may be absent is decided where it is looked up
/// (`ContentObject::Field`). A null inside a list is present, and of the wrong type.
class ContentValue {
public:
    ContentValue(ContentFile& file, const engine::Json* json, std::string field)
        : file_(&file), json_(json), field_(std::move(field)) {}

    const std::string& field() const { return field_; }
    bool Absent() const { return json_ == nullptr; }
    /// The raw JSON (null when absent), for values the game keeps as they are.
    const engine::Json* Json() const { return json_; }
    ContentFile& file() const { return *file_; }

    /// Notes a problem with this value.
    void Problem(const std::string& problem) const;

    /// An object; an empty one (with a problem unless absent) otherwise.
    ContentObject Object() const;
    /// The elements of a list, each named "field[i]"; none (with a problem unless absent) otherwise.
    std::vector<ContentValue> List() const;
    std::string String(const std::string& fallback = "") const;
    /// A non-empty text; "" (with a problem unless absent) otherwise.
    std::string Name() const;
    float Float(float fallback, ContentRange range) const;
    int32_t Int(int32_t fallback, ContentRange range) const;
    bool Bool(bool fallback) const;
    /// Exactly `out.size()` numbers in `range`; false (with a problem, `out` untouched) otherwise.
    bool Floats(std::span<float> out, ContentRange range) const;
    engine::Vec3 Vec3(engine::Vec3 fallback, ContentRange range) const;
    /// [r, g, b] or [r, g, b, a], each from 0 to 1.
    engine::Color Color(engine::Color fallback) const;

    /// The name of one of the game's shared events or variables of `kind` (the table in
    /// foundation/shared_names.h); "" with a problem for a name the game does not have.
    std::string SharedName(SharedKind kind) const;

    /// A number that stands for the authored value of the shared float `variable`. The game starts
    /// the variable from the table of shared names, so this must repeat that value (or be left
    /// out); the table's value is returned.
    float SharedFloat(const std::string& variable, float fallback, ContentRange range) const;

    /// A name looked up with `find(name)`; "unknown <what> '<name>'" when it finds nothing.
    template <class Find>
    auto Token(const char* what, Find&& find) const -> decltype(find(std::string())) {
        const std::string name = Name();
        if (name.empty()) return nullptr;
        auto found = find(name);
        if (!found) Problem(std::string("unknown ") + what + " '" + name + "'");
        return found;
    }

    /// One of the named options (pairs of a name and a value, in any list); "expected a, b or c,
    /// not 'x'" otherwise.
    template <class T, class Options>
    T Choice(T fallback, const Options& options) const {
        if (Absent()) return fallback;
        if (json_->is_string())
            for (const auto& [name, value] : options)
                if (json_->get_ref<const std::string&>() == name) return value;
        std::vector<const char*> names;
        for (const auto& option : options) names.push_back(option.first);
        NotOneOf(names);
        return fallback;
    }
    template <class T>
    T Choice(T fallback, std::initializer_list<std::pair<const char*, T>> options) const {
        return Choice<T, std::initializer_list<std::pair<const char*, T>>>(fallback, options);
    }

private:
    bool Number(double& out, ContentRange range, bool whole) const;
    void NotOneOf(const std::vector<const char*>& names) const;

    ContentFile* file_;
    const engine::Json* json_;
    std::string field_;
};

/// One object of a file. Reading a key marks it as known; the keys never read are reported as
/// unknown fields when the object goes out of scope.
class ContentObject {
public:
    ContentObject(ContentFile& file, const engine::Json* json, std::string path);
    ContentObject(ContentObject&& other) noexcept;
    ContentObject& operator=(ContentObject&& other) noexcept;
    ContentObject(const ContentObject&) = delete;
    ContentObject& operator=(const ContentObject&) = delete;
    ~ContentObject();

    /// Where this object sits ("" for the root).
    const std::string& path() const { return path_; }
    ContentFile& file() const { return *file_; }
    bool Has(const std::string& key) const;
    /// Notes a problem with `key` of this object ("" for the object itself).
    void Problem(const std::string& key, const std::string& problem) const;

    /// The value under `key` (absent when missing or null), marked as known; "missing" is noted
    /// when it is required and absent.
    ContentValue Field(const std::string& key, Presence presence = Presence::Optional);

    std::string String(const std::string& key, const std::string& fallback = "") {
        return Field(key).String(fallback);
    }
    std::string Name(const std::string& key, Presence presence = Presence::Required) {
        return Field(key, presence).Name();
    }
    float Float(const std::string& key, float fallback, ContentRange range) {
        return Field(key).Float(fallback, range);
    }
    int32_t Int(const std::string& key, int32_t fallback, ContentRange range) {
        return Field(key).Int(fallback, range);
    }
    bool Bool(const std::string& key, bool fallback) { return Field(key).Bool(fallback); }
    engine::Vec3 Vec3(const std::string& key, engine::Vec3 fallback, ContentRange range) {
        return Field(key).Vec3(fallback, range);
    }
    engine::Color Color(const std::string& key, engine::Color fallback = engine::Color::White()) {
        return Field(key).Color(fallback);
    }
    ContentObject Object(const std::string& key, Presence presence = Presence::Optional) {
        return Field(key, presence).Object();
    }
    std::vector<ContentValue> List(const std::string& key, Presence presence = Presence::Optional) {
        return Field(key, presence).List();
    }
    std::string SharedName(const std::string& key, SharedKind kind, Presence presence = Presence::Required) {
        return Field(key, presence).SharedName(kind);
    }
    float SharedFloat(const std::string& key, const std::string& variable, float fallback,
                      ContentRange range) {
        return Field(key).SharedFloat(variable, fallback, range);
    }
    template <class Find>
    auto Token(const std::string& key, const char* what, Find&& find, Presence presence = Presence::Required)
        -> decltype(find(std::string())) {
        return Field(key, presence).Token(what, std::forward<Find>(find));
    }
    template <class T, class Options>
    T Choice(const std::string& key, T fallback, const Options& options) {
        return Field(key).Choice(fallback, options);
    }
    template <class T>
    T Choice(const std::string& key, T fallback, std::initializer_list<std::pair<const char*, T>> options) {
        return Field(key).Choice(fallback, options);
    }

    /// A map authored as [{"key": name, "value": ...}, ...], in authored order. Entries are named
    /// "field.name"; a malformed entry or a repeated name is noted and skipped (the first wins).
    std::vector<std::pair<std::string, ContentValue>> Pairs(const std::string& key,
                                                            Presence presence = Presence::Optional);
    /// A map authored as a JSON object {"name": ..., ...}, in authored order.
    std::vector<std::pair<std::string, ContentValue>> Entries(const std::string& key,
                                                              Presence presence = Presence::Optional);

    /// Allows a key without reading it here.
    void Ignore(const std::string& key) { Mark(key); }
    /// Marks every key as known: the record is skipped after an earlier problem.
    void Dismiss();

private:
    void Mark(const std::string& key);
    std::string Child(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    void ReportUnknown();

    ContentFile* file_;
    const engine::Json* json_;
    std::string path_;
    std::vector<std::string> known_;
};

/// One content file and the problem list it reports to.
class ContentFile {
public:
    /// Opens a file of the content folder; a missing or unparsable file is one problem ("(file)").
    ContentFile(std::string path, ContentProblems& problems);
    /// Reads a document already in memory (built-in settings, tests) under the name `path`.
    ContentFile(std::string path, const engine::Json& document, ContentProblems& problems);
    ContentFile(const ContentFile&) = delete;
    ContentFile& operator=(const ContentFile&) = delete;

    const std::string& path() const { return path_; }
    /// True when the file was found and parsed.
    bool Opened() const { return json_ != nullptr; }
    /// The document's root object: an empty one when the file did not open or is no object.
    ContentObject Root();
    /// The document's root as a value, for files that are one list (absent when not opened).
    ContentValue RootValue() { return ContentValue(*this, json_, ""); }
    /// Problems noted for this file so far.
    size_t ProblemCount() const { return count_; }
    void Problem(const std::string& field, const std::string& problem);

private:
    std::string path_;
    ContentProblems& problems_;
    engine::ContentAssetPtr asset_;
    std::optional<engine::Json> own_;
    const engine::Json* json_ = nullptr;
    size_t count_ = 0;
};

/// Logs each problem as an error line "<what>: file: field: problem".
void LogContentProblems(const std::string& what, const ContentProblems& problems, size_t from = 0);
