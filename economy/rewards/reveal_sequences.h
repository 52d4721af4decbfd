#pragma once
// The reveal's animated sequences (content/rewards/collection_sequences.json), one per reward
// kind: the tracks of its timeline (each moves, scales or fades one element of the collection
// screen over its clips) and its phases, each played from a start to an end time, some looping.
// Gems and tokens use phase 0; pets and outfits phases 0 (arrive), 1 (shake, looping) and 2 (open).
#include <string>
#include <vector>

#include "economy/collection_share_information.h"
#include "foundation/content_reader.h"
#include "platform/animation.h"

/// What a reveal track changes on its element.
enum class RevealProperty {
    Offset,  // x and y added to the element's place, in interface pixels
    Scale,   // x and y scale about its centre
    Alpha,   // x is the element's alpha
};

struct RevealTrackClip {
    float start = 0;
    float duration = 0;
    /// Keys in seconds from the clip's start.
    engine::AnimationTrack keys;
};

struct RevealTrack {
    std::string name;
    /// The element of the collection screen it changes.
    std::string element;
    RevealProperty property = RevealProperty::Offset;
    std::vector<RevealTrackClip> clips;
};

/// One phase: played from timer.x to timer.y of the timeline, again and again when `loop`.
struct TimelineTimer {
    engine::Vec2 timer{0, 0};
    bool loop = false;
};

struct TimelineTimings {
    std::vector<RevealTrack> timeLine;
    std::vector<TimelineTimer> timings;
    std::vector<std::string> groupsToActivate;
    std::vector<std::string> groupsToDeactivate;

    /// Unmutes the tracks named in groupsToActivate and mutes those in groupsToDeactivate.
    void ActivateGroups(engine::Timeline& timeline) const;
};

class RevealSequences {
public:
    static constexpr const char* kPath = "rewards/collection_sequences.json";
    /// The element names the collection screen has, for checking the tracks.
    static const std::vector<std::string>& ElementNames();

    TimelineTimings gemSequence, petCarrierSequence, outfitSequence, tokenSequence;

    const TimelineTimings& For(RewardTypes kind) const;

    bool Load(ContentProblems& problems);
    bool Read(const engine::Json& document, ContentProblems& problems);

private:
    void ReadAll(ContentFile& file);
};

/// The game's sequences, loaded on first use (problems logged).
const RevealSequences& StaticRevealSequences();
