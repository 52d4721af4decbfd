#include "runner/runner_content.h"

#include <cmath>
#include <stdexcept>

#include "foundation/logger.h"
#include "platform/content.h"
#include "runner/action_jumps.h"
#include "runner/action_move_lane.h"
#include "runner/action_slide.h"

namespace {
// A bad field stops the read with a message that says where it is.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const char* const kCharacterFile = "runner/character.json";
const char* const kPhysicsFile = "runner/physics.json";

// The built-in settings; content/runner/ holds the same values (see its README for the reasoning).
const char* const kDefaultCharacter = R"({
  "characterSpeed": {"variable": "RunnerSpeed", "value": 10},
  "laneWidth": 2,
  "lanes": [{"Key": -1, "Value": -2}, {"Key": 0, "Value": 0}, {"Key": 1, "Value": 2}],
  "runUsingPhysics": true,
  "actionRequiresYVelocity": "Jump",
  "possibleActions": [
    {"Key": "MoveLeft", "Value": {"kind": "ActionMoveLane", "laneOffset": -1, "duration": 0.3, "epsilon": 0.1,
      "doLocalPosition": true, "doLocalRotation": true, "localHeight": 0.35,
      "turningCurve": [[0, 0], [0.5, 0.6], [1, 1]], "jumpingCurve": [[0, 0], [1, 1]],
      "canInterrupt": ["MoveRight"], "inverseAction": "MoveRight"}},
    {"Key": "MoveRight", "Value": {"kind": "ActionMoveLane", "laneOffset": 1, "duration": 0.3, "epsilon": 0.1,
      "doLocalPosition": true, "doLocalRotation": true, "localHeight": 0.35,
      "turningCurve": [[0, 0], [0.5, 0.6], [1, 1]], "jumpingCurve": [[0, 0], [1, 1]],
      "canInterrupt": ["MoveLeft"], "inverseAction": "MoveLeft"}},
    {"Key": "Jump", "Value": {"kind": "ActionJumpUsingPhysics", "upForce": 6.5, "canInterrupt": ["Slide"]}},
    {"Key": "Slide", "Value": {"kind": "ActionSlide", "duration": 0.9, "maxDistanceToCheck": 2,
      "maxDownForce": [0, -14, 0], "canInterrupt": ["Jump"]}}
  ]
})";

const char* const kDefaultPhysics = R"({
  "useEnginePhysics": true,
  "physicsErrorCheck": true,
  "stallEpsilon": 0.01,
  "xzMinCoverage": 0.6, "yzMinCoverage": 0.9, "xyMinCoverage": 0.9,
  "lineDown": [0, -1, 0],
  "radius": 0.5, "centreHeight": 0.5,
  "layers": {"ground": 8, "obstacle": 9, "player": 10, "pickUp": 11}
})";

std::string Where(const std::string& file, const std::string& field) {
    return file + ": " + field;
}

const engine::Json* Field(const engine::Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

float NumberOr(const engine::Json& obj, const char* key, float fallback, const std::string& where) {
    const engine::Json* v = Field(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) throw ContentError(where + "." + key + " must be a number");
    const double d = v->get<double>();
    if (!std::isfinite(d)) throw ContentError(where + "." + key + " must be finite");
    return static_cast<float>(d);
}

int IntOr(const engine::Json& obj, const char* key, int fallback, const std::string& where) {
    const engine::Json* v = Field(obj, key);
    if (!v) return fallback;
    if (!v->is_number_integer()) throw ContentError(where + "." + key + " must be a whole number");
    return v->get<int>();
}

bool BoolOr(const engine::Json& obj, const char* key, bool fallback, const std::string& where) {
    const engine::Json* v = Field(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean()) throw ContentError(where + "." + key + " must be true or false");
    return v->get<bool>();
}

engine::Vec3 VecOr(const engine::Json& obj, const char* key, engine::Vec3 fallback,
                   const std::string& where) {
    const engine::Json* v = Field(obj, key);
    if (!v) return fallback;
    if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
        !(*v)[2].is_number())
        throw ContentError(where + "." + key + " must be [x, y, z]");
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

Curve CurveOr(const engine::Json& obj, const char* key, Curve fallback, const std::string& where) {
    const engine::Json* v = Field(obj, key);
    if (!v) return fallback;
    if (!v->is_array()) throw ContentError(where + "." + key + " must be a list of [time, value] keys");
    std::vector<CurveKey> keys;
    for (const auto& k : *v) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
            throw ContentError(where + "." + key + " must be a list of [time, value] keys");
        keys.push_back({k[0].get<float>(), k[1].get<float>()});
    }
    return Curve(std::move(keys));
}
}  // namespace

class RunnerContentReader {
public:
    explicit RunnerContentReader(RunnerContent& c) : c_(c) {}

    void ReadCharacter(const engine::Json& j) {
        const std::string file = kCharacterFile;
        if (!j.is_object()) throw ContentError(file + ": the document must be an object");
        const std::string w = Where(file, "");
        ReadSpeed(j, file);
        c_.settings.laneWidth = NumberOr(j, "laneWidth", 1, file);
        if (!(c_.settings.laneWidth > 0)) throw ContentError(Where(file, "laneWidth") + " must be above 0");
        ReadLanes(j, file);
        c_.runUsingPhysics = BoolOr(j, "runUsingPhysics", true, file);
        ReadActions(j, file);
        if (const engine::Json* y = Field(j, "actionRequiresYVelocity")) {
            if (!y->is_string())
                throw ContentError(Where(file, "actionRequiresYVelocity") + " must be an action name");
            c_.actionRequiresYVelocity =
                Lookup(y->get<std::string>(), Where(file, "actionRequiresYVelocity"));
        }
        c_.moveLeft = c_.FindAction("MoveLeft");
        c_.moveRight = c_.FindAction("MoveRight");
        c_.jump = c_.FindAction("Jump");
        c_.slide = c_.FindAction("Slide");
    }

    void ReadPhysics(const engine::Json& j) {
        const std::string file = kPhysicsFile;
        if (!j.is_object()) throw ContentError(file + ": the document must be an object");
        RunnerPhysicsSettings& p = c_.physics;
        p.useEnginePhysics = BoolOr(j, "useEnginePhysics", true, file);
        p.physicsErrorCheck = BoolOr(j, "physicsErrorCheck", true, file);
        p.stallEpsilon = NumberOr(j, "stallEpsilon", 0.01f, file);
        p.coverage.xzMinCoverage = NumberOr(j, "xzMinCoverage", 0.6f, file);
        p.coverage.yzMinCoverage = NumberOr(j, "yzMinCoverage", 0.9f, file);
        p.coverage.xyMinCoverage = NumberOr(j, "xyMinCoverage", 0.9f, file);
        p.lineDown = VecOr(j, "lineDown", {0, -1, 0}, file);
        if (glm::length(p.lineDown) <= 0) throw ContentError(Where(file, "lineDown") + " must not be zero");
        p.radius = NumberOr(j, "radius", 0.5f, file);
        p.centreHeight = NumberOr(j, "centreHeight", 0.5f, file);
        if (!(p.radius > 0)) throw ContentError(Where(file, "radius") + " must be above 0");
        if (const engine::Json* l = Field(j, "layers")) {
            if (!l->is_object()) throw ContentError(Where(file, "layers") + " must be an object");
            const std::string lw = Where(file, "layers");
            p.layers.ground = Layer(*l, "ground", p.layers.ground, lw);
            p.layers.obstacle = Layer(*l, "obstacle", p.layers.obstacle, lw);
            p.layers.player = Layer(*l, "player", p.layers.player, lw);
            p.layers.pickUp = Layer(*l, "pickUp", p.layers.pickUp, lw);
        }
    }

private:
    static int Layer(const engine::Json& l, const char* key, int fallback, const std::string& where) {
        const int v = IntOr(l, key, fallback, where);
        if (v < 0 || v > 31) throw ContentError(where + "." + key + " must be a layer from 0 to 31");
        if (v == engine::Physics::IgnoreRaycastLayer)
            throw ContentError(where + "." + key + " must not be the ignore-ray-cast layer");
        return v;
    }

    void ReadSpeed(const engine::Json& j, const std::string& file) {
        const engine::Json* s = Field(j, "characterSpeed");
        if (!s) throw ContentError(Where(file, "characterSpeed") + " is missing");
        if (s->is_number()) {
            c_.baseSpeed = s->get<float>();
            c_.speedVariable.clear();
        } else if (s->is_object()) {
            c_.baseSpeed = NumberOr(*s, "value", 10, Where(file, "characterSpeed"));
            if (const engine::Json* v = Field(*s, "variable")) {
                if (!v->is_string() || v->get<std::string>().empty())
                    throw ContentError(Where(file, "characterSpeed.variable") + " must be a variable name");
                c_.speedVariable = v->get<std::string>();
            }
        } else {
            throw ContentError(Where(file, "characterSpeed") + " must be a number or {variable, value}");
        }
        if (!(c_.baseSpeed >= 0)) throw ContentError(Where(file, "characterSpeed") + " must not be negative");
        c_.settings.characterSpeed = FloatReference(c_.baseSpeed);
    }

    void ReadLanes(const engine::Json& j, const std::string& file) {
        const engine::Json* lanes = Field(j, "lanes");
        if (!lanes || !lanes->is_array() || lanes->empty())
            throw ContentError(Where(file, "lanes") + " must be a list of {Key, Value} records");
        for (size_t i = 0; i < lanes->size(); ++i) {
            const engine::Json& r = (*lanes)[i];
            const std::string w = Where(file, "lanes[" + std::to_string(i) + "]");
            if (!r.is_object() || !Field(r, "Key") || !Field(r, "Value") || !r["Key"].is_number_integer() ||
                !r["Value"].is_number())
                throw ContentError(w + " must be {\"Key\": lane index, \"Value\": x}");
            c_.settings.lanes.list.push_back({r["Key"].get<int32_t>(), r["Value"].get<float>()});
        }
        c_.settings.lanes.OnAfterDeserialize();
        if (c_.settings.lanes.keyCollision) throw ContentError(Where(file, "lanes") + " names a lane twice");
    }

    void ReadActions(const engine::Json& j, const std::string& file) {
        const engine::Json* list = Field(j, "possibleActions");
        if (!list || !list->is_array())
            throw ContentError(Where(file, "possibleActions") + " must be a list");
        // Identities first, so that interrupt lists and inverses may name actions further down.
        for (size_t i = 0; i < list->size(); ++i) {
            const engine::Json& r = (*list)[i];
            const std::string w = Where(file, "possibleActions[" + std::to_string(i) + "]");
            if (!r.is_object() || !Field(r, "Key") || !r["Key"].is_string() || !Field(r, "Value") ||
                !r["Value"].is_object())
                throw ContentError(w + " must be {\"Key\": action name, \"Value\": {action}}");
            const std::string name = r["Key"].get<std::string>();
            if (c_.FindAction(name)) throw ContentError(w + " names action " + name + " twice");
            c_.types_.push_back(std::make_unique<ActionType>(name));
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const engine::Json& v = (*list)[i]["Value"];
            const std::string w = Where(file, "possibleActions[" + std::to_string(i) + "].Value");
            std::unique_ptr<BaseAction> action = ReadAction(v, w);
            if (const engine::Json* ci = Field(v, "canInterrupt")) {
                if (!ci->is_array()) throw ContentError(w + ".canInterrupt must be a list of action names");
                for (const auto& n : *ci) {
                    if (!n.is_string())
                        throw ContentError(w + ".canInterrupt must be a list of action names");
                    action->canInterrupt.push_back(Lookup(n.get<std::string>(), w + ".canInterrupt"));
                }
            }
            if (const engine::Json* inv = Field(v, "inverseAction"); inv && !inv->is_null()) {
                if (!inv->is_string()) throw ContentError(w + ".inverseAction must be an action name");
                action->inverseAction = Lookup(inv->get<std::string>(), w + ".inverseAction");
            }
            c_.settings.possibleActions.list.push_back({c_.types_[i].get(), action.get()});
            c_.actions_.push_back(std::move(action));
        }
        c_.settings.possibleActions.OnAfterDeserialize();
    }

    std::unique_ptr<BaseAction> ReadAction(const engine::Json& v, const std::string& w) {
        const engine::Json* kind = Field(v, "kind");
        if (!kind || !kind->is_string()) throw ContentError(w + ".kind must name the action's kind");
        const std::string k = kind->get<std::string>();
        if (k == "ActionMoveLane") {
            auto a = std::make_unique<ActionMoveLane>();
            a->laneOffset = IntOr(v, "laneOffset", 1, w);
            if (a->laneOffset != 1 && a->laneOffset != -1)
                throw ContentError(w + ".laneOffset must be 1 or -1");
            a->duration = Positive(NumberOr(v, "duration", 0.3f, w), w + ".duration");
            a->epsilon = NumberOr(v, "epsilon", a->epsilon, w);
            if (!(a->epsilon > 0 && a->epsilon < 0.5f))
                throw ContentError(w + ".epsilon must lie between 0 and 0.5");
            a->turningCurve = CurveOr(v, "turningCurve", a->turningCurve, w);
            a->jumpingCurve = CurveOr(v, "jumpingCurve", a->jumpingCurve, w);
            a->doLocalPosition = BoolOr(v, "doLocalPosition", false, w);
            a->doLocalRotation = BoolOr(v, "doLocalRotation", false, w);
            a->localHeight = NumberOr(v, "localHeight", 0.5f, w);
            return a;
        }
        if (k == "ActionJumpUsingPhysics") {
            auto a = std::make_unique<ActionJumpUsingPhysics>();
            a->upForce = NumberOr(v, "upForce", 10, w);
            return a;
        }
        if (k == "ActionJumpUsingPhysicsWithExtraForce") {
            auto a = std::make_unique<ActionJumpUsingPhysicsWithExtraForce>();
            a->upForce = NumberOr(v, "upForce", 10, w);
            a->duration = Positive(NumberOr(v, "duration", 0.75f, w), w + ".duration");
            a->extraForce = CurveOr(v, "extraForce", Curve(), w);
            return a;
        }
        if (k == "ActionJumpUsingCustomPhysics") {
            auto a = std::make_unique<ActionJumpUsingCustomPhysics>();
            a->jumpDuration = Positive(NumberOr(v, "jumpDuration", 0.5f, w), w + ".jumpDuration");
            a->jumpHeight = NumberOr(v, "jumpHeight", 2.5f, w);
            a->jumpTrajectory = CurveOr(v, "jumpTrajectory", Curve(), w);
            return a;
        }
        if (k == "ActionSlide") {
            auto a = std::make_unique<ActionSlide>();
            a->duration = Positive(NumberOr(v, "duration", 1, w), w + ".duration");
            a->maxDistanceToCheck =
                Positive(NumberOr(v, "maxDistanceToCheck", 1, w), w + ".maxDistanceToCheck");
            a->maxDownForce = VecOr(v, "maxDownForce", {0, -1, 0}, w);
            return a;
        }
        throw ContentError(w + ".kind \"" + k + "\" is not an action kind");
    }

    static float Positive(float v, const std::string& where) {
        if (!(v > 0)) throw ContentError(where + " must be above 0");
        return v;
    }

    const ActionType* Lookup(const std::string& name, const std::string& where) const {
        const ActionType* t = c_.FindAction(name);
        if (!t) throw ContentError(where + " names " + name + ", which is not an action of possibleActions");
        return t;
    }

    RunnerContent& c_;
};

const ActionType* RunnerContent::FindAction(const std::string& name) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

BaseAction* RunnerContent::ActionOf(const ActionType* type) const {
    BaseAction* const* a = settings.possibleActions.Find(type);
    return a ? *a : nullptr;
}

std::unique_ptr<RunnerContent> RunnerContent::FromJson(const engine::Json& character,
                                                       const engine::Json& physics, std::string* error) {
    auto c = std::make_unique<RunnerContent>();
    try {
        RunnerContentReader reader(*c);
        reader.ReadCharacter(character);
        reader.ReadPhysics(physics);
    } catch (const std::exception& e) {
        // ContentError, or a type error of the JSON library on a field read without a check.
        if (error) *error = e.what();
        return nullptr;
    }
    return c;
}

std::unique_ptr<RunnerContent> RunnerContent::Load(std::string* error) {
    std::string loadError;
    auto character = engine::Content::Load(kCharacterFile, &loadError);
    if (!character || !character->json) {
        if (error) *error = std::string(kCharacterFile) + ": " + (loadError.empty() ? "not JSON" : loadError);
        return nullptr;
    }
    auto physics = engine::Content::Load(kPhysicsFile, &loadError);
    if (!physics || !physics->json) {
        if (error) *error = std::string(kPhysicsFile) + ": " + (loadError.empty() ? "not JSON" : loadError);
        return nullptr;
    }
    return FromJson(*character->json, *physics->json, error);
}

std::unique_ptr<RunnerContent> RunnerContent::Defaults() {
    std::string error;
    auto c = FromJson(engine::Json::parse(kDefaultCharacter), engine::Json::parse(kDefaultPhysics), &error);
    if (!c) Logger::LogError("Built-in runner settings are broken: " + error);
    return c;
}

RunnerContent& RunnerContent::Shared() {
    static std::unique_ptr<RunnerContent> shared = [] {
        std::string error;
        auto c = Load(&error);
        if (!c) {
            Logger::LogError("Runner content could not be loaded (" + error +
                             "); using the built-in settings");
            c = Defaults();
        }
        return c;
    }();
    return *shared;
}
