/*
 * Reads the portal passage from JSON into a fresh object and takes it over only when the whole
 * file gave no problem. ReadFile hands the root to ReadApproach and ReadSlide, and the latter has
 * separate readers for the timeline, the animation stretches and the chute. The readers note a
 * problem and carry on, so one load can report several. The constructor sets up a complete
 * built-in passage, which is what Shared keeps when its single load fails.
 */
#include "levels/passage/portal_passage_content.h"

#include "foundation/ease_names.h"

namespace {
// The passage happens within a few segments of its portal, and the slide within a few segments of
// the new level's start.
constexpr ContentRange kPlace = Between(-120, 120);
// Two full turns either way, so an authored spin need not be folded into one turn.
constexpr ContentRange kAngle = Between(-720, 720);
constexpr ContentRange kSlideTime = NotNegative(30);

engine::AnimationTrack Keys(std::vector<std::pair<float, engine::Vec3>> keys, engine::AnimatedProperty p) {
    engine::AnimationTrack track;
    track.property = p;
    for (const auto& [time, value] : keys) track.keys.push_back({time, value, engine::Ease::Linear});
    return track;
}

void ReadApproach(ContentObject& root, PortalApproachSettings& a) {
    ContentObject o = root.Object("approach", Presence::Required);
    a.approachDistance = o.Float("approachDistance", a.approachDistance, Positive(100));
    a.mouthOffset = o.Float("mouthOffset", a.mouthOffset, Between(-50, 50));
    a.passByOffset = o.Float("passByOffset", a.passByOffset, Between(-50, 50));
    // The approach starts at -approachDistance, so the built-in values put it at -14, the mouth at
    // -3 and the pass-by at 8. A mouth at -14 or before would be reached without the approach, and
    // StartEnterSequence then ignores it.
    if (a.mouthOffset <= -a.approachDistance)
        o.Problem("mouthOffset", "the mouth must lie after the start of the approach");
    if (a.passByOffset <= a.mouthOffset)
        o.Problem("passByOffset", "the pass-by trigger must lie after the mouth");
    a.centringSpeed = o.Float("centringSpeed", a.centringSpeed, Positive(100));
    a.time = o.Float("time", a.time, Positive(30));
    // The range is (0, 1]: at 0 the curve's loop would end before its first step.
    a.cutOffPoint = o.Float("cutOffPoint", a.cutOffPoint, ContentRange{0, 1, true, false});
    const auto points = o.List("path", Presence::Required);
    if (!points.empty()) {
        // Collected apart and moved in whole, so a path that is too short leaves the earlier one
        // in place.
        std::vector<engine::Vec3> path;
        for (const ContentValue& p : points) path.push_back(p.Vec3({0, 0, 0}, kPlace));
        if (path.size() < 2)
            o.Problem("path", "a path needs at least two points");
        else
            a.path = std::move(path);
    }
    ContentObject camera = o.Object("portalCamera", Presence::Required);
    a.cameraPosition = camera.Vec3("position", a.cameraPosition, kPlace);
    a.cameraRotation = camera.Vec3("rotation", a.cameraRotation, kAngle);
}

SlideTimeline ReadTimeline(ContentObject& slide) {
    SlideTimeline timeline;
    ContentObject t = slide.Object("timeline", Presence::Required);
    // The fallback is 0 rather than the built-in length, because this timeline is built from the
    // file alone; SlideTimeline::Problem refuses a duration of 0.
    timeline.duration = t.Float("duration", 0, Positive(30));
    for (const ContentValue& value : t.List("tracks", Presence::Required)) {
        ContentObject track = value.Object();
        SlideTimeline::Track out;
        out.target = track.Choice(
            "target", SlideTimeline::Target::Player,
            {{"player", SlideTimeline::Target::Player}, {"camera", SlideTimeline::Target::Camera}});
        out.keys.property = track.Choice("property", engine::AnimatedProperty::Position,
                                         {{"position", engine::AnimatedProperty::Position},
                                          {"rotation", engine::AnimatedProperty::Rotation}});
        // The property has to be known before the keys are read, since it picks their range: a
        // value of 180 is fine as an angle but too far out as a position.
        const bool rotation = out.keys.property == engine::AnimatedProperty::Rotation;
        for (const ContentValue& k : track.List("keys", Presence::Required)) {
            ContentObject key = k.Object();
            engine::AnimationKey read;
            read.time = key.Float("time", 0, kSlideTime);
            read.value = key.Vec3("value", read.value, rotation ? kAngle : kPlace);
            read.ease = key.Choice("ease", engine::Ease::Linear, EaseNames());
            out.keys.keys.push_back(read);
        }
        timeline.tracks.push_back(std::move(out));
    }
    // Checks what single values cannot show, such as the order of the keys. A timeline with no
    // "tracks" field is left to the required read above, so it is not reported here a second time.
    if (const std::string problem = timeline.Problem(); !problem.empty() && t.Has("tracks"))
        t.Problem("tracks", problem);
    return timeline;
}

// Keeps the file's order, which matters: where stretches overlap, StateAt lets the last matching
// one win.
std::vector<BranchAnimationTimings> ReadTimings(ContentObject& slide) {
    std::vector<BranchAnimationTimings> timings;
    for (const ContentValue& value : slide.List("animationTimings")) {
        ContentObject entry = value.Object();
        BranchAnimationTimings read;
        const std::string state = entry.Name("characterState");
        // An unknown name is noted and the entry keeps Sliding; an empty one adds no problem at
        // this point.
        if (const auto s = RunnerAnimationStateFromName(state))
            read.characterState = *s;
        else if (!state.empty())
            entry.Problem("characterState", "unknown animation state '" + state + "'");
        // Has no initial values, so it may be read only once Floats has succeeded.
        float timing[2];
        if (entry.Field("timing", Presence::Required).Floats(timing, kSlideTime)) {
            // Equal ends pass, so [0.5, 0.5] is accepted and [1, 0.5] is not.
            if (timing[1] < timing[0]) entry.Problem("timing", "expected [start, end] with start <= end");
            read.timing = {timing[0], timing[1]};
        }
        timings.push_back(read);
    }
    return timings;
}

std::vector<SlidePart> ReadChute(ContentObject& slide) {
    std::vector<SlidePart> parts;
    for (const ContentValue& value : slide.List("chute")) {
        ContentObject part = value.Object();
        SlidePart p;
        // The choice yields one of these three literals, so no other name from the file ends up in
        // the part.
        p.shape = part.Choice<const char*>("shape", "box",
                                           {{"box", "box"}, {"sphere", "sphere"}, {"cylinder", "cylinder"}});
        p.size = part.Vec3("size", p.size, Positive(100));
        p.offset = part.Vec3("offset", p.offset, kPlace);
        p.rotation = part.Vec3("rotation", p.rotation, kAngle);
        p.color = part.Color("color");
        parts.push_back(p);
    }
    return parts;
}

void ReadSlide(ContentObject& root, SlideSettings& s) {
    ContentObject slide = root.Object("slide", Presence::Required);
    // The timeline, stretches and chute replace the built-in ones outright and are not merged with
    // them: a slide without "animationTimings" gets none, while the fade duration falls back to
    // its earlier value.
    s.timeline = ReadTimeline(slide);
    s.animationTimings = ReadTimings(slide);
    s.slideSoundEffect = slide.String("slideSoundEffect");
    s.characterSoundEffect = slide.String("characterSoundEffect");
    s.fadeMusicOutDuration = slide.Float("fadeMusicOutDuration", s.fadeMusicOutDuration, NotNegative(10));
    s.chute = ReadChute(slide);
}
}  // namespace

PortalPassageContent::PortalPassageContent() {
    // Without content: straight through the portal, and a short glide onto the new level's start
    // with the camera where the run camera would be.
    approach.path = {{0, 0, -3}, {0, 0, 17}};
    slide.timeline.duration = 1;
    // Player and camera both move 6 along z in the one second, so the camera stays 5.5 behind and
    // 3 above. The single rotation key holds the 18 degree pitch throughout.
    slide.timeline.tracks = {
        {SlideTimeline::Target::Player,
         Keys({{0, {0, 0, 0}}, {1, {0, 0, 6}}}, engine::AnimatedProperty::Position)},
        {SlideTimeline::Target::Camera,
         Keys({{0, {0, 3, -5.5f}}, {1, {0, 3, 0.5f}}}, engine::AnimatedProperty::Position)},
        {SlideTimeline::Target::Camera, Keys({{0, {18, 0, 0}}}, engine::AnimatedProperty::Rotation)},
    };
    slide.animationTimings = {{RunnerAnimationState::Sliding, {0, 1}}};
}

bool PortalPassageContent::Load(ContentProblems& problems) {
    ContentFile file(kPath, problems);
    return ReadFile(file);
}

// Applies the same checks as Load, with the same all-or-nothing result, to a document that is
// already parsed.
bool PortalPassageContent::Read(const engine::Json& document, ContentProblems& problems) {
    ContentFile file(kPath, document, problems);
    return ReadFile(file);
}

bool PortalPassageContent::ReadFile(ContentFile& file) {
    if (!file.Opened()) return false;
    // Starts from the built-in values, not from this object's current ones, so a second load
    // carries nothing over from the first and a failed one leaves this object untouched.
    PortalPassageContent read;
    {
        // The block ends the root's life before the problems are counted, so even one noted on its
        // destruction would count.
        ContentObject root = file.Root();
        ReadApproach(root, read.approach);
        ReadSlide(root, read.slide);
    }
    if (file.ProblemCount() != 0) return false;
    *this = std::move(read);
    return true;
}

const PortalPassageContent& PortalPassageContent::Shared() {
    // Built once and never deleted, so the returned reference stays valid until the process ends,
    // even while other statics are destroyed.
    static const PortalPassageContent* content = [] {
        auto* c = new PortalPassageContent();
        ContentProblems problems;
        if (!c->Load(problems))
            LogContentProblems("Portal passage content not loaded; the built-in one plays", problems);
        return c;
    }();
    return *content;
}
