/*
 * Reads authored JSON through typed accessors that report a problem and return a fallback instead
 * of stopping, so one pass can gather many problems. ContentFile holds the document and the
 * problem list, Root opens it as a ContentObject, and Field hands out ContentValues that know
 * their path for messages. A value that is absent carries a null pointer, which the accessors take
 * quietly, so a missing parent does not set off a report for each child. Each ContentObject
 * remembers the keys asked for and reports the rest as unknown when it is destroyed.
 */
#include "foundation/content_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/logger.h"

namespace {
// Whole numbers print without a fraction, so 3.0 becomes "3". The 1e15 limit also keeps the cast
// to long long in range. Nine digits are enough to tell 32-bit floats apart, so 0.1f shows as
// 0.100000001.
std::string NumberText(double value) {
    char text[32];
    if (std::abs(value) < 1e15 && value == std::floor(value))
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    else
        std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

/// The value as authored, shortened for a problem line.
std::string Shown(const engine::Json& json) {
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw while a problem is being reported.
    std::string text = json.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    // A text of 41 characters becomes 37 plus three dots, so the result is never longer than 40.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

const char* TypeName(const engine::Json& json) {
    if (json.is_null()) return "null";
    if (json.is_boolean()) return "true or false";
    if (json.is_number()) return "a number";
    if (json.is_string()) return "a text";
    if (json.is_array()) return "a list";
    return "an object";
}
}  // namespace

bool ContentRange::Contains(double value) const {
    // Infinity could otherwise pass a range whose limit is infinite.
    if (!std::isfinite(value)) return false;
    const bool aboveMin = minOpen ? value > min : value >= min;
    const bool belowMax = maxOpen ? value < max : value <= max;
    return aboveMin && belowMax;
}

std::string ContentRange::Text() const {
    const std::string low = NumberText(min), high = NumberText(max);
    if (!minOpen && !maxOpen) return "from " + low + " to " + high;
    if (minOpen && !maxOpen) return "above " + low + " and at most " + high;
    if (!minOpen) return "from " + low + " and below " + high;
    return "above " + low + " and below " + high;
}

// ----- ContentValue -----

void ContentValue::Problem(const std::string& problem) const {
    file_->Problem(field_, problem);
}

// A wrong type is reported once here. The object returned then has no JSON behind it, so reading
// its fields adds no "missing" lines.
ContentObject ContentValue::Object() const {
    if (json_ && !json_->is_object()) {
        Problem(std::string("expected an object, not ") + TypeName(*json_));
        return ContentObject(*file_, nullptr, field_);
    }
    return ContentObject(*file_, json_, field_);
}

// Items carry their index in the path, as in "waves[2]". A null item still counts as present,
// because its pointer is set, so the accessor that reads it reports the wrong type.
std::vector<ContentValue> ContentValue::List() const {
    std::vector<ContentValue> items;
    if (!json_) return items;
    if (!json_->is_array()) {
        Problem(std::string("expected a list, not ") + TypeName(*json_));
        return items;
    }
    items.reserve(json_->size());
    for (size_t i = 0; i < json_->size(); ++i)
        items.emplace_back(*file_, &(*json_)[i], field_ + "[" + std::to_string(i) + "]");
    return items;
}

std::string ContentValue::String(const std::string& fallback) const {
    if (!json_) return fallback;
    if (!json_->is_string()) {
        Problem(std::string("expected a text, not ") + TypeName(*json_));
        return fallback;
    }
    return json_->get<std::string>();
}

// An empty result stands for both an absent name, which is not reported here, and a bad one, which
// is.
std::string ContentValue::Name() const {
    if (!json_) return "";
    if (!json_->is_string() || json_->get_ref<const std::string&>().empty()) {
        Problem(std::string("expected a name, not ") +
                (json_->is_string() ? "an empty text" : TypeName(*json_)));
        return "";
    }
    return json_->get<std::string>();
}

// The name must be registered and of the requested kind; otherwise the result is empty, so a
// caller never gets a name of another kind.
std::string ContentValue::SharedName(SharedKind kind) const {
    const std::string name = Name();
    if (name.empty()) return name;
    const SharedNames::Entry* entry = SharedNames::Find(name);
    if (!entry) {
        Problem(std::string("unknown shared ") + SharedNames::KindName(kind) + " '" + name + "'");
        return "";
    }
    if (entry->kind != kind) {
        Problem("'" + name + "' is a shared " + SharedNames::KindName(entry->kind) + ", not a " +
                SharedNames::KindName(kind));
        return "";
    }
    return name;
}

// The file's number is only checked and never returned: the result is the registered authored
// value, or the fallback when the variable is unknown.
float ContentValue::SharedFloat(const std::string& variable, float fallback, ContentRange range) const {
    const FloatName* entry = SharedNames::FindFloat(variable);
    const float authored = entry ? entry->authored : fallback;
    if (!json_) return authored;
    // Float gets the authored value as its own fallback, so a number it has already reported
    // compares equal here and is not reported twice.
    if (const float value = Float(authored, range); entry && value != authored)
        Problem("must be " + NumberText(authored) + ", the authored value of " + variable +
                " that the game starts from, not " + Shown(*json_));
    return authored;
}

// Needs a present value, since json_ is read without a check; callers test it first. On failure
// out is left untouched.
bool ContentValue::Number(double& out, ContentRange range, bool whole) const {
    const char* kind = whole ? "a whole number " : "a number ";
    // A whole number must be written as one: 3.0 is parsed as floating point and is refused.
    if (!json_->is_number() || (whole && !json_->is_number_integer())) {
        Problem(std::string("expected ") + kind + range.Text() + ", not " +
                (json_->is_number() ? Shown(*json_) : TypeName(*json_)));
        return false;
    }
    // Unsigned is tested first because is_number_integer is true for it too, and a value above the
    // signed 64-bit maximum would come out negative through int64_t.
    const double value = json_->is_number_unsigned()  ? static_cast<double>(json_->get<uint64_t>())
                         : json_->is_number_integer() ? static_cast<double>(json_->get<int64_t>())
                                                      : json_->get<double>();
    if (!range.Contains(value)) {
        Problem(std::string("expected ") + kind + range.Text() + ", not " + Shown(*json_));
        return false;
    }
    out = value;
    return true;
}

float ContentValue::Float(float fallback, ContentRange range) const {
    double value = 0;
    if (!json_ || !Number(value, range, false)) return fallback;
    // Within the range as read, and still within it as the game's 32-bit float (1e-50 is above
    // 0, but as a float it is 0).
    const float single = static_cast<float>(value);
    if (!range.Contains(single)) {
        Problem("expected a number " + range.Text() + ", not " + Shown(*json_) + " (" + NumberText(single) +
                " as the game keeps it)");
        return fallback;
    }
    return single;
}

int32_t ContentValue::Int(int32_t fallback, ContentRange range) const {
    double value = 0;
    if (!json_ || !Number(value, range, true)) return fallback;
    // The ranges of whole numbers stay within 32 bits; the clamp keeps a wider one defined.
    return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

bool ContentValue::Bool(bool fallback) const {
    if (!json_) return fallback;
    if (!json_->is_boolean()) {
        Problem(std::string("expected true or false, not ") + Shown(*json_));
        return fallback;
    }
    return json_->get<bool>();
}

// All or nothing: the length and every item are checked before the first write, so a bad list
// leaves out as it was.
bool ContentValue::Floats(std::span<float> out, ContentRange range) const {
    if (!json_) return false;
    bool fits = json_->is_array() && json_->size() == out.size();
    for (size_t i = 0; fits && i < out.size(); ++i) {
        const auto& v = (*json_)[i];
        // Checked both as read and as a 32-bit float, for the same reason as in Float.
        fits = v.is_number() && range.Contains(v.get<double>()) && range.Contains(v.get<float>());
    }
    if (!fits) {
        Problem("expected " + std::to_string(out.size()) + " numbers, each " + range.Text() + ", not " +
                Shown(*json_));
        return false;
    }
    for (size_t i = 0; i < out.size(); ++i) out[i] = (*json_)[i].get<float>();
    return true;
}

engine::Vec3 ContentValue::Vec3(engine::Vec3 fallback, ContentRange range) const {
    float xyz[3];
    if (!Floats(xyz, range)) return fallback;
    return {xyz[0], xyz[1], xyz[2]};
}

engine::Color ContentValue::Color(engine::Color fallback) const {
    if (!json_) return fallback;
    float rgba[4] = {1, 1, 1, 1};
    // Three numbers leave alpha at 1, so [1, 0.5, 0] is opaque. A list of any length other than 4
    // is checked against 3, and the message then asks for 3 numbers.
    const bool withAlpha = json_->is_array() && json_->size() == 4;
    if (!Floats(std::span<float>(rgba, withAlpha ? 4 : 3), Fraction())) return fallback;
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// Joins the names for the message: three of them read "a, b or c". The value must be present,
// because its text is part of the line.
void ContentValue::NotOneOf(const std::vector<const char*>& names) const {
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
        list += names[i];
    }
    Problem("expected " + list + ", not " + Shown(*json_));
}

// ----- ContentObject -----

ContentObject::ContentObject(ContentFile& file, const engine::Json* json, std::string path)
    : file_(&file), json_(json && json->is_object() ? json : nullptr), path_(std::move(path)) {}

// Taking json_ away from the source keeps its destructor from reporting the same fields, with its
// list of known keys already moved out.
ContentObject::ContentObject(ContentObject&& other) noexcept
    : file_(other.file_),
      json_(std::exchange(other.json_, nullptr)),
      path_(std::move(other.path_)),
      known_(std::move(other.known_)) {}

ContentObject& ContentObject::operator=(ContentObject&& other) noexcept {
    if (this != &other) {
        // The object being replaced gives its own report first, while its path and known keys are
        // still there.
        ReportUnknown();
        file_ = other.file_;
        json_ = std::exchange(other.json_, nullptr);
        path_ = std::move(other.path_);
        known_ = std::move(other.known_);
    }
    return *this;
}

// Unknown fields are reported only at this point, so read or dismiss every expected key before the
// object goes, and keep the ContentFile alive until then.
ContentObject::~ContentObject() {
    ReportUnknown();
}

// A null counts as not there. Asking does not mark the key as known, so a field that is only
// tested here is still reported as unknown.
bool ContentObject::Has(const std::string& key) const {
    if (!json_) return false;
    auto it = json_->find(key);
    return it != json_->end() && !it->is_null();
}

void ContentObject::Problem(const std::string& key, const std::string& problem) const {
    file_->Problem(key.empty() ? (path_.empty() ? "(file)" : path_) : Child(key), problem);
}

ContentValue ContentObject::Field(const std::string& key, Presence presence) {
    // Marked even when the value is absent or null, so a null field is at most "missing" and never
    // also "unknown".
    Mark(key);
    const engine::Json* value = nullptr;
    if (json_)
        if (auto it = json_->find(key); it != json_->end() && !it->is_null()) value = &*it;
    // Inside an object that is itself absent (already reported, or optional) nothing is missing.
    if (!value && json_ && presence == Presence::Required) file_->Problem(Child(key), "missing");
    return ContentValue(*file_, value, Child(key));
}

std::vector<std::pair<std::string, ContentValue>> ContentObject::Pairs(const std::string& key,
                                                                       Presence presence) {
    std::vector<std::pair<std::string, ContentValue>> pairs;
    const std::string field = Child(key);
    for (const ContentValue& item : Field(key, presence).List()) {
        const engine::Json* entry = item.Json();
        // A non-object entry gets end() here, and the first test below turns it away before name
        // is used.
        auto name = entry->is_object() ? entry->find("key") : entry->end();
        if (!entry->is_object() || name == entry->end() || !name->is_string() ||
            name->get_ref<const std::string&>().empty() || !entry->contains("value")) {
            item.Problem("expected {\"key\": name, \"value\": ...}");
            continue;
        }
        const std::string text = name->get<std::string>();
        // This object exists for its destructor, which reports fields of the entry other than the
        // two ignored ones, also when the entry is skipped as a duplicate.
        ContentObject record(*file_, entry, item.field());
        record.Ignore("key");
        record.Ignore("value");
        // The first entry with a name wins; later ones are reported and dropped.
        if (std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == text; })) {
            item.Problem("'" + text + "' is listed twice");
            continue;
        }
        // A null value is present here: the entry says it has one, and of the wrong type.
        pairs.emplace_back(text, ContentValue(*file_, &*entry->find("value"), field + "." + text));
    }
    return pairs;
}

// The keys here are data rather than field names, so no ContentObject is made for the map and none
// of them can be reported as unknown.
std::vector<std::pair<std::string, ContentValue>> ContentObject::Entries(const std::string& key,
                                                                         Presence presence) {
    std::vector<std::pair<std::string, ContentValue>> entries;
    ContentValue map = Field(key, presence);
    if (map.Absent()) return entries;
    if (!map.Json()->is_object()) {
        map.Problem(std::string("expected an object of names, not ") + TypeName(*map.Json()));
        return entries;
    }
    for (const auto& [name, value] : map.Json()->items())
        entries.emplace_back(name, ContentValue(*file_, &value, map.field() + "." + name));
    return entries;
}

// Marking every key leaves nothing for ReportUnknown to report at this level.
void ContentObject::Dismiss() {
    if (!json_) return;
    for (const auto& [key, value] : json_->items()) Mark(key);
}

void ContentObject::Mark(const std::string& key) {
    if (json_ && std::find(known_.begin(), known_.end(), key) == known_.end()) known_.push_back(key);
}

void ContentObject::ReportUnknown() {
    if (!json_) return;
    for (const auto& [key, value] : json_->items())
        if (std::find(known_.begin(), known_.end(), key) == known_.end())
            file_->Problem(Child(key), "unknown field");
    // A second call then finds nothing to report. From here on the object also behaves as an
    // absent one.
    json_ = nullptr;
}

// ----- ContentFile -----

ContentFile::ContentFile(std::string path, ContentProblems& problems)
    : path_(std::move(path)), problems_(problems) {
    std::string error;
    asset_ = engine::Content::Load(path_, &error);
    // A failed load leaves json_ null after this one problem; Root then returns an absent object,
    // and its required fields are not reported as missing.
    if (!asset_ || !asset_->json) {
        Problem("(file)", error.empty() ? "not a JSON file" : error);
        return;
    }
    // Points into the asset, so asset_ has to be held for as long as values are read.
    json_ = &*asset_->json;
}

ContentFile::ContentFile(std::string path, const engine::Json& document, ContentProblems& problems)
    : path_(std::move(path)), problems_(problems), own_(document) {
    // Points into this object's own copy, so the caller's document may go away after construction.
    json_ = &*own_;
}

ContentObject ContentFile::Root() {
    if (json_ && !json_->is_object()) {
        Problem("(file)", std::string("expected a JSON object, not ") + TypeName(*json_));
        return ContentObject(*this, nullptr, "");
    }
    return ContentObject(*this, json_, "");
}

void ContentFile::Problem(const std::string& field, const std::string& problem) {
    problems_.push_back({path_, field, problem});
    // Counts only the problems reported through this file, whatever the list already held.
    ++count_;
}

// Passing the list's earlier size as from logs only what was added since: with 5 problems and from
// at 3, the last two are logged.
void LogContentProblems(const std::string& what, const ContentProblems& problems, size_t from) {
    for (size_t i = from; i < problems.size(); ++i) Logger::LogError(what + ": " + problems[i].Text());
}
