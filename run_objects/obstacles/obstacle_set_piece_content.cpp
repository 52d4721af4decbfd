/*
 * Builds the obstacle set pieces from their content document and looks them up by piece name or by
 * model name. Load and Read each wrap their source in a ContentFile and meet in ReadFile, which
 * has ReadPiece and its helpers fill a local list and publishes that list when the file has no
 * problem. Reading goes on after a bad value, so one pass can report several problems. Lookups
 * return pointers into setPieces, so they hold until the list is read again or changed.
 */
#include "run_objects/obstacles/obstacle_set_piece_content.h"

#include <algorithm>
#include <array>
#include <utility>

#include "foundation/ease_names.h"
#include "foundation/logger.h"

namespace {

using Property = engine::AnimatedProperty;
constexpr std::array<std::pair<const char*, Property>, 4> kProperties{{
    {"position", Property::Position},
    {"rotation", Property::Rotation},
    {"eulerAngles", Property::EulerAngles},
    {"scale", Property::Scale},
}};

// Markers and keys are offsets from the placed obstacle: a set piece moves within a few
// segments of the track, turns by a few turns at most, and never grows a hundredfold.
constexpr ContentRange kOffset = Between(-100, 100);
constexpr ContentRange kDegrees = Between(-720, 720);
// The range reaches below zero, so a negative scale can mirror the object.
constexpr ContentRange kScale = Between(-100, 100);
constexpr ContentRange kClipSeconds = Positive(60);

// Each part passes the marker's current value as the fallback, so the struct's defaults (no
// offset, no turn, scale 1) stand for whatever the document leaves out.
void ReadMarker(ContentObject& piece, const char* key, ObstacleMarker& out) {
    ContentObject m = piece.Object(key, Presence::Required);
    out.position = m.Vec3("position", out.position, kOffset);
    out.rotation = m.Vec3("rotation", out.rotation, kDegrees);
    out.scale = m.Vec3("scale", out.scale, kScale);
}

void ReadKey(const ContentValue& value, engine::AnimationTrack& track) {
    ContentObject k = value.Object();
    engine::AnimationKey key;
    // The bound of 60 is the longest clip allowed, not this clip's length: a key at 5 in a clip of
    // length 2 passes here and is left to the whole-clip check in ReadAnimation.
    key.time = k.Field("time", Presence::Required).Float(0, Between(0, 60));
    // One wide range serves positions, degrees and scales alike, because the track's property is
    // not looked at here.
    key.value = k.Field("value", Presence::Required).Vec3(key.value, Between(-1000, 1000));
    key.ease = k.Choice("ease", engine::Ease::Linear, EaseNames());
    track.keys.push_back(key);
}

void ReadTrack(const ContentValue& value, engine::AnimationClip& clip) {
    ContentObject t = value.Object();
    engine::AnimationTrack track;
    track.path = t.String("path");
    track.property = t.Field("property", Presence::Required).Choice(Property::Position, kProperties);
    const auto keys = t.List("keys", Presence::Required);
    // The Has test separates a list that is present but empty from a missing one, which
    // Presence::Required already covers.
    if (keys.empty() && t.Has("keys")) t.Problem("keys", "must list its keys");
    for (const ContentValue& key : keys) ReadKey(key, track);
    clip.tracks.push_back(std::move(track));
}

// The clip is checked as a whole once read (key order, times within its length).
void ReadAnimation(ContentObject& j, ObstacleSetPiece& p) {
    ContentObject a = j.Object("animation", Presence::Required);
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = p.name;
    clip->length = a.Field("length", Presence::Required).Float(1, kClipSeconds);
    clip->loop = a.Bool("loop", clip->loop);
    const auto tracks = a.List("tracks", Presence::Required);
    if (tracks.empty() && a.Has("tracks")) a.Problem("tracks", "must list what it animates");
    for (const ContentValue& track : tracks) ReadTrack(track, *clip);
    // An empty track list has been dealt with above, so the whole-clip check runs just when there
    // is something to check.
    if (!tracks.empty())
        if (const std::string problem = clip->Problem(); !problem.empty()) j.Problem("animation", problem);
    // Copies of the piece and the animators built from it share this one clip, so it is const from
    // here on and must be complete by now.
    p.animation = std::move(clip);
    p.disablePropOnStart = j.Bool("disablePropOnStart", p.disablePropOnStart);
    p.delaySoundEffect = j.Float("delaySoundEffect", p.delaySoundEffect, NotNegative(10));
    p.playCharacterReactionSound = j.Bool("playCharacterReactionSound", p.playCharacterReactionSound);
}

// The kind decides which nested objects are required: markers for a movement, a clip for an
// animation. The remaining fields are read for all kinds. A piece with problems is still returned;
// ReadFile decides whether anything is kept.
ObstacleSetPiece ReadPiece(const ContentValue& value) {
    using Kind = ObstacleSetPiece::Kind;
    using Counts = ObstacleSetPiece::Counts;
    ContentObject j = value.Object();
    ObstacleSetPiece p;
    p.name = j.Name("name");
    p.kind = j.Choice("kind", Kind::Movement,
                      {{"movement", Kind::Movement},
                       {"enabler", Kind::Enabler},
                       {"animation", Kind::Animation},
                       {"still", Kind::Still}});
    const auto models = j.List("models", Presence::Required);
    if (models.empty() && j.Has("models")) j.Problem("models", "must list the models it animates");
    // Empty names are dropped here, so the duplicate check in ReadFile can compare models without
    // guarding against empty strings.
    for (const ContentValue& m : models)
        if (std::string name = m.Name(); !name.empty()) p.models.push_back(std::move(name));

    p.positionChange = j.Bool("positionChange", p.positionChange);
    p.rotationChange = j.Bool("rotationChange", p.rotationChange);
    p.scaleChange = j.Bool("scaleChange", p.scaleChange);
    p.deActivateOnStart = j.Bool("deActivateOnStart", p.deActivateOnStart);
    p.activatorRange = j.Float("activatorRange", p.activatorRange, Positive(100));
    if (p.kind == Kind::Movement) {
        if (!p.positionChange && !p.rotationChange && !p.scaleChange)
            j.Problem("", "a movement must change its position, rotation or scale");
        ReadMarker(j, "start", p.start);
        ReadMarker(j, "end", p.end);
    }
    // Must come after the name is read, because the clip takes its name from the piece.
    if (p.kind == Kind::Animation) ReadAnimation(j, p);
    p.ease = j.Choice("ease", engine::Ease::Linear, EaseNames());
    p.sound.clip = j.String("sound");
    p.counts = j.Choice("counts", Counts::None,
                        {{"none", Counts::None}, {"jump", Counts::Jump}, {"slide", Counts::Slide}});
    return p;
}

}  // namespace

const ObstacleSetPiece* ObstacleSetPieceContent::Find(const std::string& name) const {
    for (const auto& p : setPieces)
        if (p.name == name) return &p;
    return nullptr;
}

// The match is exact and the first one wins. ReadFile refuses a model claimed by two pieces, so in
// loaded content the order of the pieces does not matter.
const ObstacleSetPiece* ObstacleSetPieceContent::ForModel(const std::string& modelName) const {
    for (const auto& p : setPieces)
        for (const auto& m : p.models)
            if (m == modelName) return &p;
    return nullptr;
}

bool ObstacleSetPieceContent::Read(const engine::Json& doc, ContentProblems& problems) {
    ContentFile file(kPath, doc, problems);
    return ReadFile(file);
}

bool ObstacleSetPieceContent::Load(ContentProblems& problems) {
    ContentFile file(kPath, problems);
    return ReadFile(file);
}

bool ObstacleSetPieceContent::ReadFile(ContentFile& file) {
    // Cleared before reading, so a failed read leaves no set pieces rather than the previous ones.
    // Pointers handed out earlier by Find or ForModel are invalid from here, whatever the outcome.
    setPieces.clear();
    std::vector<ObstacleSetPiece> read;
    {
        // The enclosing block ends root's lifetime before the problems are counted below, so a
        // problem noted during its destruction would still count.
        ContentObject root = file.Root();
        for (const ContentValue& value : root.List("setPieces", Presence::Required)) {
            ObstacleSetPiece p = ReadPiece(value);
            // Compares with earlier pieces only, so a clash is reported once, on the later piece.
            // If the first and second piece both list the model "log", the problem lands on the
            // second. Nameless pieces skip the name check, or two of them would also be reported
            // as sharing a name.
            for (const auto& other : read) {
                if (!p.name.empty() && other.name == p.name)
                    file.Problem(value.field() + ".name", "the name '" + p.name + "' is used twice");
                for (const auto& m : p.models)
                    if (std::find(other.models.begin(), other.models.end(), m) != other.models.end())
                        file.Problem(value.field() + ".models",
                                     "model '" + m + "' already belongs to '" + other.name + "'");
            }
            // Added after the comparison; otherwise the piece would clash with itself.
            read.push_back(std::move(p));
        }
    }
    if (file.ProblemCount() != 0) return false;
    setPieces = std::move(read);
    return true;
}

bool ObstacleSetPieceContent::Load() {
    ContentProblems problems;
    if (Load(problems)) return true;
    LogContentProblems("Obstacle set pieces not loaded", problems);
    return false;
}

const ObstacleSetPieceContent& ObstacleSetPieceContent::Shared() {
    // A function-local static is initialised once, so a failed load is not retried: the list stays
    // empty and lookups through it return null.
    static const ObstacleSetPieceContent content = [] {
        ObstacleSetPieceContent c;
        c.Load();
        return c;
    }();
    return content;
}
