// Sampling and checking keyframe clips.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/animation.h"

namespace engine {
namespace {

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The key a time falls after and the eased progress towards the next one; `next` equals `from`
// outside the keys.
struct Segment {
    size_t from = 0;
    size_t next = 0;
    float progress = 0;
};

// Finds the pair of keys around a time; before the first or after the last key, that key is held.
// With keys at 0, 1 and 3 seconds, time 2 gives from 1, next 2 and u = (2 - 1) / 2 = 0.5, which is
// then eased by the earlier key's curve. The binary search relies on key times in rising order.
Segment Locate(const std::vector<AnimationKey>& keys, float time) {
    if (keys.empty() || time <= keys.front().time) return {};
    if (time >= keys.back().time) return {keys.size() - 1, keys.size() - 1, 0};
    // upper_bound finds the first key strictly later, so a time exactly on a key starts that key's
    // segment with u = 0.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
    const size_t next = static_cast<size_t>(it - keys.begin());
    const size_t from = next - 1;
    const float span = keys[next].time - keys[from].time;
    const float u = span > 0 ? (time - keys[from].time) / span : 1.0f;
    return {from, next, EaseValue(keys[from].ease, u)};
}

}  // namespace

Vec3 AnimationTrack::SampleValue(float time) const {
    if (keys.empty()) return Vec3(0.0f);
    const Segment s = Locate(keys, time);
    return glm::mix(keys[s.from].value, keys[s.next].value, s.progress);
}

Quat AnimationTrack::SampleRotation(float time) const {
    if (keys.empty()) return Quat(1, 0, 0, 0);
    // Other tracks blend the three angles as plain numbers, so a full turn between two keys is
    // really played. A Rotation track blends orientations along the shorter arc, where the same
    // two keys would show no movement.
    if (property != AnimatedProperty::Rotation) return QuatFromEuler(SampleValue(time));
    const Segment s = Locate(keys, time);
    const Quat a = QuatFromEuler(keys[s.from].value);
    if (s.from == s.next) return a;
    return glm::normalize(glm::slerp(a, QuatFromEuler(keys[s.next].value), s.progress));
}

// Returns the first problem found, or an empty string when the clip passes.
std::string AnimationClip::Problem() const {
    if (!std::isfinite(length) || length <= 0) return "length must be a positive number of seconds";
    if (tracks.empty()) return "has no tracks";
    for (size_t t = 0; t < tracks.size(); ++t) {
        const auto& keys = tracks[t].keys;
        const std::string where = "tracks[" + std::to_string(t) + "]";
        if (keys.empty()) return where + ": has no keys";
        for (size_t k = 0; k < keys.size(); ++k) {
            std::ostringstream out;
            out << where << " keys[" << k << "]: ";
            // Tested first because comparisons with NaN are false, so a NaN time would slip
            // through the range and order checks below.
            if (!std::isfinite(keys[k].time) || keys[k].time < 0) {
                out << "time must be a number of seconds from 0";
            } else if (keys[k].time > length) {
                out << "time " << keys[k].time << " is past the clip's length " << length;
            } else if (k > 0 && keys[k].time <= keys[k - 1].time) {
                out << "time " << keys[k].time << " does not come after the previous key's "
                    << keys[k - 1].time;
            } else if (!Finite(keys[k].value)) {
                out << "value must be three numbers";
            } else {
                continue;
            }
            return out.str();
        }
    }
    return "";
}

}  // namespace engine
