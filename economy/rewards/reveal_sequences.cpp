/*
 * Reads the reveal timelines from JSON content and hands out the one for a reward kind. Load and
 * Read differ only in where the document comes from; both go through ReadAll, which reads each
 * sequence and its tracks, clips and keys. Problems are collected while reading goes on, so an
 * object can hold partly faulty data after a false result. CollectionManager then addresses the
 * phases by their position in timings.
 */
#include "economy/rewards/reveal_sequences.h"

#include <algorithm>

#include "foundation/ease_names.h"

namespace {
constexpr std::pair<const char*, RevealProperty> kProperties[] = {
    {"offset", RevealProperty::Offset},
    {"scale", RevealProperty::Scale},
    {"alpha", RevealProperty::Alpha},
};

bool Known(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Appends one track to the sequence. A reported problem does not drop the track or its keys. An
// element name that is unknown here is reported, and the screen later skips the track if it has no
// such element.
void ReadTrack(const ContentValue& value, TimelineTimings& out) {
    ContentObject t = value.Object();
    RevealTrack track;
    track.name = t.Name("name");
    track.element = t.Name("element");
    if (!track.element.empty() && !Known(RevealSequences::ElementNames(), track.element))
        t.Problem("element", "the collection screen has no element '" + track.element + "'");
    track.property = t.Field("property", Presence::Required).Choice(RevealProperty::Offset, kProperties);
    for (const ContentValue& clipValue : t.List("clips", Presence::Required)) {
        ContentObject c = clipValue.Object();
        RevealTrackClip clip;
        clip.start = c.Field("start", Presence::Required).Float(0, NotNegative(600));
        clip.duration = c.Field("duration", Presence::Required).Float(1, Positive(600));
        const auto keys = c.List("keys", Presence::Required);
        // Only a list that is present but empty is reported here; a missing one is left to
        // Presence::Required.
        if (keys.empty() && c.Has("keys")) c.Problem("keys", "must list its keys");
        // Below the smallest allowed time, so a first key at 0 passes the order check.
        float last = -1;
        for (const ContentValue& keyValue : keys) {
            ContentObject k = keyValue.Object();
            engine::AnimationKey key;
            key.time = k.Field("time", Presence::Required).Float(0, Between(0, 600));
            // Equal times are accepted: 0, 0.5, 0.5 passes, while 0.5 followed by 0.2 is reported.
            if (key.time < last) k.Problem("time", "keys must be in time order");
            // Key times count from the clip's start, so the limit is the duration alone. In a clip
            // that starts at 2 and lasts 1, a key at 1 is accepted and one at 1.2 is not.
            if (key.time > clip.duration) k.Problem("time", "after the clip's end");
            last = key.time;
            key.value = k.Field("value", Presence::Required).Vec3(key.value, Between(-10000, 10000));
            key.ease = k.Choice("ease", engine::Ease::Linear, EaseNames());
            clip.keys.keys.push_back(key);
        }
        track.clips.push_back(std::move(clip));
    }
    out.timeLine.push_back(std::move(track));
}

// Reads one sequence that needs at least the given number of phases; more are accepted. It only
// appends to out, so out should be empty beforehand.
void ReadSequence(ContentObject& root, const char* key, size_t phases, TimelineTimings& out) {
    ContentObject s = root.Object(key, Presence::Required);
    for (const ContentValue& track : s.List("timeLine", Presence::Required)) ReadTrack(track, out);
    const auto timings = s.List("timings", Presence::Required);
    for (const ContentValue& timingValue : timings) {
        ContentObject t = timingValue.Object();
        TimelineTimer timer;
        float range[2] = {0, 0};
        if (t.Field("timer", Presence::Required).Floats(range, NotNegative(600))) {
            if (range[1] <= range[0]) t.Problem("timer", "the end must come after the start");
            timer.timer = {range[0], range[1]};
        }
        timer.loop = t.Bool("loop", false);
        // Added even when its range could not be read, so the phases after it keep their index.
        out.timings.push_back(timer);
    }
    if (s.Has("timings") && timings.size() < phases)
        s.Problem("timings", "needs " + std::to_string(phases) + " phase" + (phases == 1 ? "" : "s"));
    // Both lists are optional and hold track names; the list's key decides which vector receives
    // them.
    for (const char* groups : {"groupsToActivate", "groupsToDeactivate"})
        for (const ContentValue& name : s.List(groups)) {
            const std::string track = name.Name();
            (std::string(groups) == "groupsToActivate" ? out.groupsToActivate : out.groupsToDeactivate)
                .push_back(track);
        }
}
}  // namespace

// Muting comes second, so a track named in both lists ends up muted.
void TimelineTimings::ActivateGroups(engine::Timeline& timeline) const {
    for (const std::string& track : groupsToActivate) timeline.SetTrackMuted(track, false);
    for (const std::string& track : groupsToDeactivate) timeline.SetTrackMuted(track, true);
}

// CollectionManager looks its elements up by these names and uses "Carrier" as a literal, so a
// renamed entry must change there too.
const std::vector<std::string>& RevealSequences::ElementNames() {
    static const std::vector<std::string> names = {"Card",         "Title",  "Carrier", "PetBadge",
                                                   "OutfitFigure", "Amount", "ItemName"};
    return names;
}

const TimelineTimings& RevealSequences::For(RewardTypes kind) const {
    switch (kind) {
        case RewardTypes::pet:
            return petCarrierSequence;
        case RewardTypes::outfit:
            return outfitSequence;
        case RewardTypes::token:
            return tokenSequence;
        case RewardTypes::gem:
            break;
    }
    // Gems arrive here through the break, which also gives the function a result after the switch.
    return gemSequence;
}

// The list may already hold problems of other content, so success means that it did not grow: 2
// before and 2 after is true, 2 before and 3 after is false.
bool RevealSequences::Load(ContentProblems& problems) {
    const size_t before = problems.size();
    ContentFile file(kPath, problems);
    ReadAll(file);
    return problems.size() == before;
}

bool RevealSequences::Read(const engine::Json& document, ContentProblems& problems) {
    const size_t before = problems.size();
    ContentFile file(kPath, document, problems);
    ReadAll(file);
    return problems.size() == before;
}

// The counts match what the screen plays: phase 0 for amounts, and 0, 1 and 2 for pets and
// outfits.
void RevealSequences::ReadAll(ContentFile& file) {
    ContentObject root = file.Root();
    ReadSequence(root, "gemSequence", 1, gemSequence);
    ReadSequence(root, "tokenSequence", 1, tokenSequence);
    ReadSequence(root, "petCarrierSequence", 3, petCarrierSequence);
    ReadSequence(root, "outfitSequence", 3, outfitSequence);
}

// The static is built once, on the first call, so its problems are logged once. The result of Load
// is not used: whatever could be read is kept.
const RevealSequences& StaticRevealSequences() {
    static const RevealSequences sequences = [] {
        RevealSequences s;
        ContentProblems problems;
        s.Load(problems);
        LogContentProblems("reveal sequences", problems);
        return s;
    }();
    return sequences;
}
