/*
 * Poses the slide's two substitutes by sampling each track at the given time, and names what keeps
 * a timeline from playing. Nothing is kept between calls, so times may come in any order.
 */
#include "levels/passage/slide_timeline.h"

void SlideTimeline::Apply(float time, engine::Transform* player, engine::Transform* camera) const {
    // Tracks apply in list order: of two with the same target and property, the later one wins.
    for (const Track& track : tracks) {
        engine::Transform* target = track.target == Target::Player ? player : camera;
        if (!target || track.keys.keys.empty()) continue;
        if (track.keys.property == engine::AnimatedProperty::Position)
            target->setPosition(track.keys.SampleValue(time));
        else
            target->setRotation(track.keys.SampleRotation(time));
    }
}

std::string SlideTimeline::Problem() const {
    if (tracks.empty()) return "a timeline needs at least one track";
    // Written as a negation so that a NaN duration is refused too.
    if (!(duration > 0)) return "a timeline needs a duration above 0";
    for (const Track& track : tracks) {
        if (track.keys.keys.empty()) return "every track needs at least one key";
        for (size_t i = 1; i < track.keys.keys.size(); ++i)
            if (track.keys.keys[i].time < track.keys.keys[i - 1].time) return "keys must be in time order";
    }
    return "";
}
