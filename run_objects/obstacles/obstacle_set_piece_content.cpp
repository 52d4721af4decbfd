#include "run_objects/obstacles/obstacle_set_piece_content.h"

#include <array>
#include <cmath>
#include <utility>

#include "foundation/logger.h"
#include "platform/content.h"

namespace {

using Ease = engine::Ease;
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

bool EaseNamed(const std::string& name, Ease& out) {
    for (const auto& [n, e] : kEases)
        if (name == n) {
            out = e;
            return true;
        }
    return false;
}

struct Reader {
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
    bool Positive(const engine::Json& o, const char* key, float& out) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() <= 0)
            return Fail(std::string("\"") + key + "\" must be a positive number");
        out = it->get<float>();
        return true;
    }
    bool NotNegative(const engine::Json& o, const char* key, float& out) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0)
            return Fail(std::string("\"") + key + "\" must be a number of 0 or more");
        out = it->get<float>();
        return true;
    }
    bool Vector(const engine::Json& o, const char* key, engine::Vec3& out) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_array() || it->size() != 3)
            return Fail(std::string("\"") + key + "\" must be three numbers");
        for (size_t i = 0; i < 3; ++i) {
            const auto& v = (*it)[i];
            if (!v.is_number() || !std::isfinite(v.get<double>()))
                return Fail(std::string("\"") + key + "\" must be three numbers");
            out[static_cast<int>(i)] = v.get<float>();
        }
        return true;
    }
    bool Marker(const engine::Json& o, const char* key, ObstacleMarker& out) {
        auto it = o.find(key);
        if (it == o.end()) return Fail(std::string("\"") + key + "\" marker is missing");
        if (!it->is_object()) return Fail(std::string("\"") + key + "\" must be an object");
        return Vector(*it, "position", out.position) && Vector(*it, "rotation", out.rotation) &&
               Vector(*it, "scale", out.scale);
    }
};

bool ReadProperty(const engine::Json& track, engine::AnimatedProperty& out, Reader& r) {
    using P = engine::AnimatedProperty;
    static constexpr std::array<std::pair<const char*, P>, 4> kProperties{{
        {"position", P::Position},
        {"rotation", P::Rotation},
        {"eulerAngles", P::EulerAngles},
        {"scale", P::Scale},
    }};
    auto it = track.find("property");
    const std::string name = it != track.end() && it->is_string() ? it->get<std::string>() : "";
    for (const auto& [n, prop] : kProperties)
        if (name == n) {
            out = prop;
            return true;
        }
    return r.Fail("\"property\" must be position, rotation, eulerAngles or scale");
}

bool ReadKey(const engine::Json& j, engine::AnimationKey& key, Reader& r) {
    if (!j.is_object()) return r.Fail("must be an object");
    auto time = j.find("time");
    if (time == j.end() || !time->is_number()) return r.Fail("\"time\" must be a number of seconds");
    key.time = time->get<float>();
    if (!j.contains("value")) return r.Fail("\"value\" is missing");
    if (!r.Vector(j, "value", key.value)) return false;
    const std::string ease = j.value("ease", std::string("Linear"));
    if (!EaseNamed(ease, key.ease)) return r.Fail("unknown \"ease\" \"" + ease + "\"");
    return true;
}

bool ReadTrack(const engine::Json& j, engine::AnimationTrack& track, Reader& r) {
    if (!j.is_object()) return r.Fail("must be an object");
    if (auto path = j.find("path"); path != j.end()) {
        if (!path->is_string()) return r.Fail("\"path\" must be child names joined by '/'");
        track.path = path->get<std::string>();
    }
    if (!ReadProperty(j, track.property, r)) return false;
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty()) return r.Fail("\"keys\" must list its keys");
    for (size_t k = 0; k < keys->size(); ++k) {
        Reader kr{r.where + " keys[" + std::to_string(k) + "]", r.error};
        engine::AnimationKey key;
        if (!ReadKey((*keys)[k], key, kr)) return false;
        track.keys.push_back(key);
    }
    return true;
}

// The clip is checked as a whole once read (key order, times within its length).
bool ReadAnimation(const engine::Json& j, ObstacleSetPiece& p, Reader& r) {
    auto it = j.find("animation");
    if (it == j.end() || !it->is_object()) return r.Fail("an animation needs its \"animation\" clip");
    const engine::Json& a = *it;
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = p.name;
    Reader ar{r.where + ": \"animation\"", r.error};
    auto length = a.find("length");
    if (length == a.end()) return ar.Fail("\"length\" is missing");
    if (!ar.Positive(a, "length", clip->length) || !ar.Bool(a, "loop", clip->loop)) return false;
    auto tracks = a.find("tracks");
    if (tracks == a.end() || !tracks->is_array() || tracks->empty())
        return ar.Fail("\"tracks\" must list what it animates");
    for (size_t t = 0; t < tracks->size(); ++t) {
        Reader tr{ar.where + ": tracks[" + std::to_string(t) + "]", r.error};
        engine::AnimationTrack track;
        if (!ReadTrack((*tracks)[t], track, tr)) return false;
        clip->tracks.push_back(std::move(track));
    }
    if (const std::string problem = clip->Problem(); !problem.empty()) return ar.Fail(problem);
    p.animation = std::move(clip);
    return r.Bool(j, "disablePropOnStart", p.disablePropOnStart) &&
           r.NotNegative(j, "delaySoundEffect", p.delaySoundEffect) &&
           r.Bool(j, "playCharacterReactionSound", p.playCharacterReactionSound);
}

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
    else if (kind == "animation")
        p.kind = ObstacleSetPiece::Kind::Animation;
    else
        return r.Fail("unknown \"kind\" \"" + kind + "\" (movement, enabler or animation)");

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
    if (p.kind == ObstacleSetPiece::Kind::Movement) {
        if (!p.positionChange && !p.rotationChange && !p.scaleChange)
            return r.Fail("a movement must change its position, rotation or scale");
        if (!r.Marker(j, "start", p.start) || !r.Marker(j, "end", p.end)) return false;
    }
    if (p.kind == ObstacleSetPiece::Kind::Animation && !ReadAnimation(j, p, r)) return false;

    const std::string ease = j.value("ease", std::string("Linear"));
    if (!EaseNamed(ease, p.ease)) return r.Fail("unknown \"ease\" \"" + ease + "\"");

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

const ObstacleSetPiece* ObstacleSetPieceContent::ForModel(const std::string& modelName) const {
    for (const auto& p : setPieces)
        for (const auto& m : p.models)
            if (m == modelName) return &p;
    return nullptr;
}

bool ObstacleSetPieceContent::Read(const engine::Json& doc, std::string& error) {
    setPieces.clear();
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
        setPieces.clear();
        return false;
    }
    if (!Read(*asset->json, error)) {
        Logger::LogError(std::string("Obstacle set pieces not loaded: ") + kPath + ": " + error);
        return false;
    }
    return true;
}

const ObstacleSetPieceContent& ObstacleSetPieceContent::Shared() {
    static const ObstacleSetPieceContent content = [] {
        ObstacleSetPieceContent c;
        c.Load();
        return c;
    }();
    return content;
}
