/*
 * Reads the obstacle set pieces from a JSON document, checks them, and finds them by piece name or
 * by model name. Load fetches the document and hands it to Read, which runs each entry through
 * ReadPiece with a Reader that words the errors. Read gathers the pieces in a list of its own and
 * installs it after the last entry has passed, so one bad entry leaves no set pieces at all. The
 * lookups return pointers into setPieces, which a later Read or Load on the same object
 * invalidates.
 */
#include "run_objects/obstacle_set_piece_content.h"

#include <array>
#include <cmath>
#include <utility>

#include "foundation/logger.h"
#include "platform/content.h"

namespace {

using Ease = engine::Ease;
// Names are matched exactly, including case. The size must equal the number of rows: Linear plus
// three variants of ten curves makes 31. A size set too large would leave null names at the end,
// which must not be compared with a string.
constexpr std::array<std::pair<const char*, Ease>, 31> kEases{{
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

// Checks the fields of one entry. A failed check writes the message and returns false, so calls
// can be chained and stop at the first problem. For an absent optional field the check returns
// true and leaves out untouched, which keeps the default of the piece.
struct Reader {
    // Where the message points, for example "setPieces[2]", and "setPieces[2] (log)" once
    // ReadPiece knows the name.
    std::string where;
    std::string& error;

    bool Fail(const std::string& what) {
        error = where + ": " + what;
        return false;
    }
    bool Bool(const engine::Json& o, const char* key, bool& out) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_boolean()) return Fail(std::string("\"") + key + "\" must be true or false");
        out = it->get<bool>();
        return true;
    }
    // Zero is refused along with negative and non-finite numbers; leaving the key out is the way
    // to keep the default.
    bool Positive(const engine::Json& o, const char* key, float& out) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() <= 0)
            return Fail(std::string("\"") + key + "\" must be a positive number");
        out = it->get<float>();
        return true;
    }
    bool Vector(const engine::Json& o, const char* key, engine::Vec3& out) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_array() || it->size() != 3)
            return Fail(std::string("\"") + key + "\" must be three numbers");
        // Components are stored as they pass, so a bad third number leaves the first two already
        // written. That does no harm because the caller drops the whole piece.
        for (size_t i = 0; i < 3; ++i) {
            const auto& v = (*it)[i];
            if (!v.is_number() || !std::isfinite(v.get<double>()))
                return Fail(std::string("\"") + key + "\" must be three numbers");
            out[static_cast<int>(i)] = v.get<float>();
        }
        return true;
    }
    // The marker object is required, but its three fields are optional: an empty object passes and
    // keeps the marker's defaults.
    bool Marker(const engine::Json& o, const char* key, ObstacleMarker& out) {
        auto it = o.find(key);
        if (it == o.end()) return Fail(std::string("\"") + key + "\" marker is missing");
        if (!it->is_object()) return Fail(std::string("\"") + key + "\" must be an object");
        return Vector(*it, "position", out.position) && Vector(*it, "rotation", out.rotation) &&
               Vector(*it, "scale", out.scale);
    }
};

// On false, p is only partly filled and must be dropped. The name is read first so that later
// messages can carry it.
bool ReadPiece(const engine::Json& j, ObstacleSetPiece& p, Reader& r) {
    if (!j.is_object()) return r.Fail("must be an object");
    auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty())
        return r.Fail("\"name\" must be a name");
    p.name = name->get<std::string>();
    r.where += " (" + p.name + ")";

    const std::string kind = j.value("kind", std::string("movement"));
    if (kind == "movement")
        p.kind = ObstacleSetPiece::Kind::Movement;
    else if (kind == "enabler")
        p.kind = ObstacleSetPiece::Kind::Enabler;
    else
        return r.Fail("unknown \"kind\" \"" + kind + "\" (movement or enabler)");

    // Required for both kinds, since ForModel could never find a piece without models.
    auto models = j.find("models");
    if (models == j.end() || !models->is_array() || models->empty())
        return r.Fail("\"models\" must list the models it animates");
    for (const auto& m : *models) {
        if (!m.is_string() || m.get<std::string>().empty()) return r.Fail("\"models\" must be names");
        p.models.push_back(m.get<std::string>());
    }

    if (!r.Bool(j, "positionChange", p.positionChange) || !r.Bool(j, "rotationChange", p.rotationChange) ||
        !r.Bool(j, "scaleChange", p.scaleChange) || !r.Bool(j, "deActivateOnStart", p.deActivateOnStart) ||
        !r.Positive(j, "activatorRange", p.activatorRange))
        return false;
    // This test needs the change flags read just above. For an enabler the markers are not looked
    // at, even if the document has them.
    if (p.kind == ObstacleSetPiece::Kind::Movement) {
        if (!p.positionChange && !p.rotationChange && !p.scaleChange)
            return r.Fail("a movement must change its position, rotation or scale");
        if (!r.Marker(j, "start", p.start) || !r.Marker(j, "end", p.end)) return false;
    }

    const std::string ease = j.value("ease", std::string("Linear"));
    // Tells a match apart from the default that p.ease already holds.
    bool known = false;
    for (const auto& [n, e] : kEases)
        if (ease == n) {
            p.ease = e;
            known = true;
        }
    if (!known) return r.Fail("unknown \"ease\" \"" + ease + "\"");

    // Only the type is checked: a name that the sound table lacks still passes here.
    if (auto s = j.find("sound"); s != j.end()) {
        if (!s->is_string()) return r.Fail("\"sound\" must be a clip name");
        p.sound.clip = s->get<std::string>();
    }
    const std::string counts = j.value("counts", std::string("none"));
    if (counts == "none")
        p.counts = ObstacleSetPiece::Counts::None;
    else if (counts == "jump")
        p.counts = ObstacleSetPiece::Counts::Jump;
    else if (counts == "slide")
        p.counts = ObstacleSetPiece::Counts::Slide;
    else
        return r.Fail("unknown \"counts\" \"" + counts + "\" (none, jump or slide)");
    return true;
}

}  // namespace

const ObstacleSetPiece* ObstacleSetPieceContent::Find(const std::string& name) const {
    for (const auto& p : setPieces)
        if (p.name == name) return &p;
    return nullptr;
}

// The first match is the only piece with that model, because Read refuses a model that two pieces
// share.
const ObstacleSetPiece* ObstacleSetPieceContent::ForModel(const std::string& modelName) const {
    for (const auto& p : setPieces)
        for (const auto& m : p.models)
            if (m == modelName) return &p;
    return nullptr;
}

bool ObstacleSetPieceContent::Read(const engine::Json& doc, std::string& error) {
    // Cleared before any check, so a failed read leaves the content empty rather than holding the
    // previous pieces.
    setPieces.clear();
    // A document that is not an object gets end() in place of a lookup, and the test below turns
    // it away.
    auto list = doc.is_object() ? doc.find("setPieces") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        error = "\"setPieces\" must be a list";
        return false;
    }
    std::vector<ObstacleSetPiece> read;
    for (size_t i = 0; i < list->size(); ++i) {
        Reader r{"setPieces[" + std::to_string(i) + "]", error};
        ObstacleSetPiece p;
        if (!ReadPiece((*list)[i], p, r)) return false;
        // Compared with the pieces accepted so far, before this one joins them, so it cannot clash
        // with itself. A model listed twice within one piece is not refused.
        for (const auto& other : read) {
            if (other.name == p.name) return r.Fail("the name is used twice");
            for (const auto& m : p.models)
                for (const auto& om : other.models)
                    if (m == om)
                        return r.Fail("model \"" + m + "\" already belongs to \"" + other.name + "\"");
        }
        read.push_back(std::move(p));
    }
    setPieces = std::move(read);
    return true;
}

bool ObstacleSetPieceContent::Load() {
    std::string error;
    auto asset = engine::Content::Load(kPath, &error);
    if (!asset || !asset->json) {
        Logger::LogError(std::string("Obstacle set pieces not loaded: ") + kPath + ": " +
                         (error.empty() ? "not a JSON document" : error));
        // Read is not reached on this path, so the old pieces are cleared here; when Read fails,
        // it has already done so.
        setPieces.clear();
        return false;
    }
    if (!Read(*asset->json, error)) {
        Logger::LogError(std::string("Obstacle set pieces not loaded: ") + kPath + ": " + error);
        return false;
    }
    return true;
}

// The first call loads the content and later calls return the same object. Load's result is not
// kept: after a failure the content stays empty, both lookups return null, and there is no second
// try.
const ObstacleSetPieceContent& ObstacleSetPieceContent::Shared() {
    static const ObstacleSetPieceContent content = [] {
        ObstacleSetPieceContent c;
        c.Load();
        return c;
    }();
    return content;
}
