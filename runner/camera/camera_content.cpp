/*
 * Builds the camera states in two layers: the constructor sets working defaults, then the JSON
 * document is read over them. Load and Read differ only in where the document comes from; both end
 * in ReadFile, which finds each state by name and reads its offsets, its kind's settings and its
 * transitions. Each read passes the present value as the fallback, so a second document builds on
 * the first.
 */
#include "runner/camera/camera_content.h"

#include "foundation/logger.h"

namespace {
constexpr ContentRange kOffset = Between(-50, 50);
constexpr ContentRange kAngle = Between(-360, 360);

/// [[time, value], ...] with times from 0 to 1; the curve is left as it was when it is unusable.
void ReadCurve(const ContentValue& value, Curve& curve) {
    // A missing curve is no problem to report; the present one stays.
    if (value.Absent()) return;
    // Keys are gathered here and handed over only at the end, so a bad key half-way leaves the old
    // curve whole.
    std::vector<CurveKey> keys;
    for (const ContentValue& key : value.List()) {
        float pair[2];
        if (!key.Floats(pair, Between(-10, 10))) return;
        // The range above covers both numbers of the pair, so a key such as [1.5, 1] gets past it
        // and is refused here.
        if (pair[0] < 0 || pair[0] > 1) {
            key.Problem("a key's time must lie from 0 to 1");
            return;
        }
        keys.push_back({pair[0], pair[1]});
    }
    if (keys.empty()) {
        value.Problem("expected at least one [time, value] key");
        return;
    }
    curve = Curve(std::move(keys));
}

void ReadBounds(ContentObject& state, CameraBounds& bounds) {
    ContentObject b = state.Object("bounds");
    bounds.x = b.Float("x", bounds.x, kOffset);
    bounds.width = b.Float("width", bounds.width, NotNegative(50));
}

/// The kind's own settings; every key the kind does not have is an unknown field.
void ReadKind(ContentObject& state, CameraState& target) {
    // Follow and manual states match no branch, since they have only the common fields.
    if (auto* s = dynamic_cast<CameraStaticState*>(&target)) {
        ReadBounds(state, s->bounds);
        // Zero is allowed here because the static state then finishes its sideways blend in one
        // step; a height speed of zero would hold the height still.
        s->sideDuration = state.Float("sideDuration", s->sideDuration, NotNegative(10));
        s->heightSpeed = state.Float("heightSpeed", s->heightSpeed, Positive(100));
        ReadCurve(state.Field("sideMovementCurve"), s->sideMovementCurve);
    } else if (auto* f = dynamic_cast<CameraFlyingState*>(&target)) {
        ReadBounds(state, f->bounds);
        f->sideSpeed = state.Float("sideSpeed", f->sideSpeed, Positive(100));
    } else if (auto* c = dynamic_cast<CameraCenteringState*>(&target)) {
        c->orbitingSpeed = state.Float("orbitingSpeed", c->orbitingSpeed, Positive(3600));
        float v[2];
        // Both components are replaced together or not at all.
        if (state.Field("recenteringVector").Floats(v, Between(-1, 1))) c->recenteringVector = {v[0], v[1]};
    }
}

void ReadTransitions(ContentObject& state, CameraState& from, AllCameraStates& all) {
    // Without the key the built-in transitions stay; with it, even as an empty list, they are all
    // replaced.
    if (!state.Has("transitions")) return;
    // This invalidates pointers handed out by GetTransitionTime, so content must not be read while
    // a camera is blending from this state.
    from.transitions.clear();
    for (const ContentValue& entry : state.List("transitions")) {
        ContentObject t = entry.Object();
        CameraTransitionInfomation info;
        // All five states exist before any content is read, so a transition may name one whose own
        // record comes later. The pointer stays good because AllCameraStates cannot be copied.
        info.to = t.Token("to", "camera state", [&all](const std::string& n) { return all.Find(n); });
        // A blend of no time would divide by zero: such a pair is refused and switches at once.
        info.value = t.Float("value", 0, Positive(10));
        ReadCurve(t.Field("curve"), info.curve);
        if (info.to && info.value > 0) from.transitions.push_back(std::move(info));
    }
}
}  // namespace

CameraContent::CameraContent() {
    // The run's camera as it plays without content: follow and static behind the runner, flying
    // higher and further back, and the blends between them.
    auto& s = states;
    s._followCameraState.positionOffSet = {0, 2.5f, -4.5f};
    s._followCameraState.rotationOffSet = {15, 0, 0};
    s._staticCameraState.positionOffSet = {0, 3, -5.5f};
    s._staticCameraState.rotationOffSet = {18, 0, 0};
    // Left limit and span: x may run from -1.5 to 1.5.
    s._staticCameraState.bounds = {-1.5f, 3};
    s._flyingCameraState.positionOffSet = {0, 3.5f, -6};
    s._flyingCameraState.rotationOffSet = {18, 0, 0};
    s._flyingCameraState.bounds = {-2, 4};
    // Pairs not listed here, such as static to follow, switch at once.
    s._staticCameraState.transitions = {{Curve::Linear01(), &s._flyingCameraState, 0.5f}};
    s._flyingCameraState.transitions = {{Curve::Linear01(), &s._staticCameraState, 0.5f}};
    s._followCameraState.transitions = {{Curve::Linear01(), &s._staticCameraState, 1.0f}};
    s._manualCameraState.transitions = {{Curve::Linear01(), &s._staticCameraState, 0.5f}};
}

void CameraContent::Load(ContentProblems& problems) {
    ContentFile file(kPath, problems);
    if (file.Opened()) ReadFile(file);
}

void CameraContent::Read(const engine::Json& document, ContentProblems& problems) {
    ContentFile file(kPath, document, problems);
    ReadFile(file);
}

void CameraContent::ReadFile(ContentFile& file) {
    ContentObject root = file.Root();
    auto find = [this](const std::string& n) { return states.Find(n); };
    // Without a usable name the starting state remains the manual one.
    if (CameraState* start = root.Token("startingCameraState", "camera state", find, Presence::Optional))
        startingCameraState = start;
    for (auto& [name, value] : root.Entries("states", Presence::Required)) {
        CameraState* state = states.Find(name);
        // Taken before the name check because the unknown-name branch has to dismiss the record;
        // the remaining states are still read.
        ContentObject record = value.Object();
        if (!state) {
            value.Problem("unknown camera state '" + name + "'");
            record.Dismiss();
            continue;
        }
        state->positionOffSet = record.Vec3("positionOffSet", state->positionOffSet, kOffset);
        state->rotationOffSet = record.Vec3("rotationOffSet", state->rotationOffSet, kAngle);
        ReadKind(record, *state);
        ReadTransitions(record, *state, states);
    }
}

CameraContent& CameraContent::Shared() {
    static CameraContent* content = [] {
        // Created once and never deleted, so pointers to its states stay valid until the program
        // ends.
        auto* c = new CameraContent();
        ContentProblems problems;
        c->Load(problems);
        LogContentProblems("Camera states", problems);
        return c;
    }();
    return *content;
}
