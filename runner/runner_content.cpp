/*
 * Builds the runner's settings from two JSON documents, one for the character and its actions, one
 * for the body. Load and FromJson wrap their input in ContentFile objects and pass them to Read,
 * where a RunnerContentReader fills a fresh RunnerContent. Problems are collected while reading
 * goes on, so one pass can report several mistakes, and Read then drops the whole result if
 * reading noted any. Shared keeps the loaded content for the process and turns to Defaults when
 * loading fails; the built-in text goes through the same reader.
 */
#include "runner/runner_content.h"

#include <functional>

#include "foundation/logger.h"
#include "runner/action_jumps.h"
#include "runner/action_move_lane.h"
#include "runner/action_slide.h"

namespace {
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

// Sane bounds of the runner's tunables: far wider than any tuning, narrow enough that a slip
// of the keyboard (a speed of 0 or 1e308) is refused instead of breaking the run.
constexpr ContentRange kSpeed = Positive(100);
constexpr ContentRange kDuration = Positive(10);
constexpr ContentRange kForce = Positive(100);
constexpr ContentRange kCurveValue = Between(-1000, 1000);
constexpr ContentRange kLayer = Between(0, 31);

// Reads a curve from a list of number pairs such as [0.5, 0.6]. An absent key keeps the fallback,
// and one bad pair gives up the whole list, so a curve is never built from only some of its keys.
// An empty list is not the same as an absent one: it gives a curve without keys.
Curve ReadCurve(ContentObject& o, const char* key, Curve fallback) {
    ContentValue value = o.Field(key);
    if (value.Absent()) return fallback;
    std::vector<CurveKey> keys;
    for (const ContentValue& k : value.List()) {
        float tv[2];
        if (!k.Floats(tv, kCurveValue)) return fallback;
        keys.push_back({tv[0], tv[1]});
    }
    return Curve(std::move(keys));
}
}  // namespace

// Fills one RunnerContent, which it holds by reference and does not own. It is a friend of that
// class because the lists that own the types and actions are private.
class RunnerContentReader {
public:
    explicit RunnerContentReader(RunnerContent& c) : c_(c) {}

    void ReadCharacter(ContentObject root) {
        ReadSpeed(root.Field("characterSpeed", Presence::Required));
        c_.settings.laneWidth = root.Float("laneWidth", 1, Positive(10));
        ReadLanes(root);
        c_.runUsingPhysics = root.Bool("runUsingPhysics", true);
        // This has to come before the lookups below: it creates the action types, and
        // actionRequiresYVelocity and the four shortcuts are searched for among them.
        ReadActions(root);
        c_.actionRequiresYVelocity =
            root.Token("actionRequiresYVelocity", "action", Finder(), Presence::Optional);
        // A set that lacks one of these names leaves its pointer null, and no problem is noted for
        // it here.
        c_.moveLeft = c_.FindAction("MoveLeft");
        c_.moveRight = c_.FindAction("MoveRight");
        c_.jump = c_.FindAction("Jump");
        c_.slide = c_.FindAction("Slide");
    }

    void ReadPhysics(ContentObject root) {
        RunnerPhysicsSettings& p = c_.physics;
        p.useEnginePhysics = root.Bool("useEnginePhysics", true);
        p.physicsErrorCheck = root.Bool("physicsErrorCheck", true);
        p.stallEpsilon = root.Float("stallEpsilon", 0.01f, Positive(1));
        p.coverage.xzMinCoverage = root.Float("xzMinCoverage", 0.6f, Fraction());
        p.coverage.yzMinCoverage = root.Float("yzMinCoverage", 0.9f, Fraction());
        p.coverage.xyMinCoverage = root.Float("xyMinCoverage", 0.9f, Fraction());
        p.lineDown = root.Vec3("lineDown", {0, -1, 0}, Between(-1, 1));
        // The range applies to each component, so [0, 0, 0] passes it and needs this test of its
        // own. The vector is not normalised: [0, -0.5, 0] is kept as written.
        if (glm::length(p.lineDown) <= 0) {
            root.Problem("lineDown", "must not be zero");
            p.lineDown = {0, -1, 0};
        }
        p.radius = root.Float("radius", 0.5f, Positive(5));
        p.centreHeight = root.Float("centreHeight", 0.5f, NotNegative(5));
        ContentObject layers = root.Object("layers");
        p.layers.ground = Layer(layers, "ground", p.layers.ground);
        p.layers.obstacle = Layer(layers, "obstacle", p.layers.obstacle);
        p.layers.player = Layer(layers, "player", p.layers.player);
        p.layers.pickUp = Layer(layers, "pickUp", p.layers.pickUp);
    }

private:
    // The returned function searches the content at the time of the call, so it finds only types
    // created by then. It captures this and must not outlive the reader.
    std::function<const ActionType*(const std::string&)> Finder() const {
        return [this](const std::string& name) { return c_.FindAction(name); };
    }

    // The ignore-ray-cast layer is inside the range 0 to 31 but is refused, because the runner's
    // ground cast skips it and would never find anything placed there.
    static int Layer(ContentObject& layers, const char* key, int fallback) {
        const int v = layers.Int(key, fallback, kLayer);
        if (v != engine::Physics::IgnoreRaycastLayer) return v;
        layers.Problem(key, "must not be the ignore-ray-cast layer");
        return fallback;
    }

    // Takes either a plain number or an object that may name a shared variable. The name is
    // cleared first, so a plain number ends as a constant speed with no variable.
    void ReadSpeed(const ContentValue& speed) {
        c_.speedVariable.clear();
        if (speed.Absent()) return;
        if (speed.Json()->is_number()) {
            c_.baseSpeed = speed.Float(c_.baseSpeed, kSpeed);
        } else if (speed.Json()->is_object()) {
            ContentObject s = speed.Object();
            c_.speedVariable = s.SharedName("variable", SharedKind::Float, Presence::Optional);
            // The variable's name decides how the value is read: with a name it goes through
            // SharedFloat together with that name, otherwise it is an ordinary field with 10 as
            // its fallback.
            c_.baseSpeed = c_.speedVariable.empty() ? s.Float("value", 10, kSpeed)
                                                    : s.SharedFloat("value", c_.speedVariable, 10, kSpeed);
        } else {
            speed.Problem("expected a number or {\"variable\": name, \"value\": number}");
        }
        // The settings get a constant here even when a variable was named. CreateRunner replaces
        // it with a reference to the variable it is given.
        c_.settings.characterSpeed = FloatReference(c_.baseSpeed);
    }

    void ReadLanes(ContentObject& root) {
        const auto lanes = root.List("lanes", Presence::Required);
        // The Has test keeps an absent list, which the required check covers, from being reported
        // here as an empty one too.
        if (lanes.empty() && root.Has("lanes")) root.Problem("lanes", "must list at least one lane");
        for (const ContentValue& lane : lanes) {
            ContentObject r = lane.Object();
            // Keys and x values have to agree with laneWidth, since NearestLaneX divides x by the
            // width to find the key. In the built-in settings the width is 2, so x -2 gives key -1
            // and x 2 gives key 1.
            const auto key = r.Field("Key", Presence::Required).Int(0, Between(-10, 10));
            const auto x = r.Field("Value", Presence::Required).Float(0, Between(-50, 50));
            c_.settings.lanes.list.push_back({key, x});
        }
        // Runs once the list is complete and before keyCollision is read. Two entries for lane 0,
        // for example, are reported as a repeated lane.
        c_.settings.lanes.OnAfterDeserialize();
        if (c_.settings.lanes.keyCollision) root.Problem("lanes", "names a lane twice");
    }

    // Goes over the list twice: first to create a type for each new name, then to read what each
    // action does. The types vector runs parallel to the list, with null for an entry whose name
    // is missing or repeated, so index i means the same entry in both passes. In the built-in set
    // MoveLeft names MoveRight, which is listed after it.
    void ReadActions(ContentObject& root) {
        const auto list = root.List("possibleActions", Presence::Required);
        // Identities first, so that interrupt lists and inverses may name actions further down.
        std::vector<ActionType*> types;
        for (const ContentValue& item : list) {
            ContentObject r = item.Object();
            const std::string name = r.Name("Key");
            // The second pass reads this field; here it is only marked as expected.
            r.Ignore("Value");
            ActionType* type = nullptr;
            if (!name.empty() && c_.FindAction(name)) {
                r.Problem("Key", "names action " + name + " twice");
            } else if (!name.empty()) {
                // Each type is allocated on its own, so the raw pointers handed out to interrupt
                // lists and shortcuts stay valid when the vector grows.
                c_.types_.push_back(std::make_unique<ActionType>(name));
                type = c_.types_.back().get();
            }
            types.push_back(type);
        }
        for (size_t i = 0; i < list.size(); ++i) {
            if (!types[i]) continue;  // its problem was noted above
            ContentObject r = list[i].Object();
            const ContentValue value = r.Field("Value", Presence::Required);
            r.Dismiss();  // its other keys were checked above
            ContentObject v = value.Object();
            // Absence is tested before the JSON is touched. A value that is not an object has no
            // kind to choose a reader by, so the entry gets no action.
            if (value.Absent() || !value.Json()->is_object()) continue;
            std::unique_ptr<BaseAction> action = ReadAction(v);
            if (!action) continue;
            for (const ContentValue& name : v.List("canInterrupt"))
                if (const ActionType* t = name.Token("action", Finder())) action->canInterrupt.push_back(t);
            action->inverseAction = v.Token("inverseAction", "action", Finder(), Presence::Optional);
            // The settings hold a raw pointer while actions_ owns the action. The pointer must be
            // taken before the move on the next line, which empties the unique_ptr but leaves the
            // action at its address.
            c_.settings.possibleActions.list.push_back({types[i], action.get()});
            c_.actions_.push_back(std::move(action));
        }
        c_.settings.possibleActions.OnAfterDeserialize();
    }

    // Picks the reader by the kind name from a table, so a new kind of action needs a static
    // reader and a row here. The result is null when no row matches.
    std::unique_ptr<BaseAction> ReadAction(ContentObject& v) {
        using Read = std::unique_ptr<BaseAction> (*)(ContentObject&);
        static constexpr std::pair<const char*, Read> kKinds[] = {
            {"ActionMoveLane", ReadMoveLane},
            {"ActionJumpUsingPhysics", ReadJump},
            {"ActionJumpUsingPhysicsWithExtraForce", ReadJumpWithExtraForce},
            {"ActionJumpUsingCustomPhysics", ReadCustomJump},
            {"ActionSlide", ReadSlide},
        };
        const std::string kind = v.Name("kind");
        for (const auto& [name, read] : kKinds)
            if (kind == name) return read(v);
        if (!kind.empty()) v.Problem("kind", "\"" + kind + "\" is not an action kind");
        // With no reader for this kind, the remaining fields cannot be checked, so they are
        // dismissed instead of being reported one by one.
        v.Dismiss();
        return nullptr;
    }

    static std::unique_ptr<BaseAction> ReadMoveLane(ContentObject& v) {
        auto a = std::make_unique<ActionMoveLane>();
        a->laneOffset = v.Int("laneOffset", 1, Between(-1, 1));
        // The range -1 to 1 lets 0 through, which would be a move to the same lane, so it is
        // refused separately.
        if (a->laneOffset == 0) {
            v.Problem("laneOffset", "must be 1 or -1");
            a->laneOffset = 1;
        }
        a->duration = v.Float("duration", 0.3f, kDuration);
        // The fallbacks for this field and for both curves are the action's own initial values, so
        // those defaults are set in ActionMoveLane and not here.
        a->epsilon = v.Float("epsilon", a->epsilon, ContentRange{0, 0.5, true, true});
        a->turningCurve = ReadCurve(v, "turningCurve", a->turningCurve);
        a->jumpingCurve = ReadCurve(v, "jumpingCurve", a->jumpingCurve);
        a->doLocalPosition = v.Bool("doLocalPosition", false);
        a->doLocalRotation = v.Bool("doLocalRotation", false);
        a->localHeight = v.Float("localHeight", 0.5f, Between(-5, 5));
        return a;
    }

    static std::unique_ptr<BaseAction> ReadJump(ContentObject& v) {
        auto a = std::make_unique<ActionJumpUsingPhysics>();
        a->upForce = v.Float("upForce", 10, kForce);
        return a;
    }

    static std::unique_ptr<BaseAction> ReadJumpWithExtraForce(ContentObject& v) {
        auto a = std::make_unique<ActionJumpUsingPhysicsWithExtraForce>();
        a->upForce = v.Float("upForce", 10, kForce);
        a->duration = v.Float("duration", 0.75f, kDuration);
        // A missing extraForce gives a default-constructed curve, unlike the lane change, whose
        // curves keep the action's own defaults.
        a->extraForce = ReadCurve(v, "extraForce", Curve());
        return a;
    }

    static std::unique_ptr<BaseAction> ReadCustomJump(ContentObject& v) {
        auto a = std::make_unique<ActionJumpUsingCustomPhysics>();
        a->jumpDuration = v.Float("jumpDuration", 0.5f, kDuration);
        a->jumpHeight = v.Float("jumpHeight", 2.5f, Positive(20));
        a->jumpTrajectory = ReadCurve(v, "jumpTrajectory", Curve());
        return a;
    }

    static std::unique_ptr<BaseAction> ReadSlide(ContentObject& v) {
        auto a = std::make_unique<ActionSlide>();
        a->duration = v.Float("duration", 1, kDuration);
        a->maxDistanceToCheck = v.Float("maxDistanceToCheck", 1, Positive(20));
        // Down is negative y: the built-in slide uses [0, -14, 0].
        a->maxDownForce = v.Vec3("maxDownForce", {0, -1, 0}, Between(-100, 100));
        return a;
    }

    RunnerContent& c_;
};

// Gives null for an unknown name, which ReadActions relies on to tell a new name from a repeated
// one. The returned address is the action's identity: possibleActions is keyed by it, not by the
// name.
const ActionType* RunnerContent::FindAction(const std::string& name) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

// Find returns a pointer to the stored pointer, so it is tested before it is followed. A type with
// no action in the set gives null.
BaseAction* RunnerContent::ActionOf(const ActionType* type) const {
    BaseAction* const* a = settings.possibleActions.Find(type);
    return a ? *a : nullptr;
}

// Both documents are read even when the first is faulty, so their problems come out together. The
// counts are summed before and after, and any increase drops the content.
std::unique_ptr<RunnerContent> RunnerContent::Read(ContentFile& character, ContentFile& physics) {
    auto c = std::make_unique<RunnerContent>();
    const size_t before = character.ProblemCount() + physics.ProblemCount();
    RunnerContentReader reader(*c);
    reader.ReadCharacter(character.Root());
    reader.ReadPhysics(physics.Root());
    if (character.ProblemCount() + physics.ProblemCount() != before) return nullptr;
    return c;
}

std::unique_ptr<RunnerContent> RunnerContent::FromJson(const engine::Json& character,
                                                       const engine::Json& physics,
                                                       ContentProblems& problems) {
    ContentFile characterFile(kCharacterFile, character, problems);
    ContentFile physicsFile(kPhysicsFile, physics, problems);
    return Read(characterFile, physicsFile);
}

std::unique_ptr<RunnerContent> RunnerContent::Load(ContentProblems& problems) {
    ContentFile characterFile(kCharacterFile, problems);
    ContentFile physicsFile(kPhysicsFile, problems);
    return Read(characterFile, physicsFile);
}

// The built-in text is held to the same ranges as the files. Keep it passing every check when
// editing it, because Shared dereferences the result.
std::unique_ptr<RunnerContent> RunnerContent::Defaults() {
    ContentProblems problems;
    auto c = FromJson(engine::Json::parse(kDefaultCharacter), engine::Json::parse(kDefaultPhysics), problems);
    LogContentProblems("Built-in runner settings are broken", problems);
    return c;
}

RunnerContent& RunnerContent::Shared() {
    // A local static is initialised on the first call only, even with several threads, so later
    // edits to the files have no effect until the process restarts.
    static std::unique_ptr<RunnerContent> shared = [] {
        ContentProblems problems;
        auto c = Load(problems);
        if (!c) {
            LogContentProblems("Runner content", problems);
            Logger::LogError("Runner content could not be loaded; using the built-in settings");
            c = Defaults();
        }
        return c;
    }();
    return *shared;
}
