/*
 * Sorts the keys once on construction, so that Evaluate can find the pair around a time by binary
 * search and blend linearly between them.
 */
#include "runner/curve.h"

#include <algorithm>

Curve::Curve(std::vector<CurveKey> k) : keys_(std::move(k)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float Curve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float v, const CurveKey& k) { return v < k.time; });
    // The two returns above leave t strictly between the first and last key, so both neighbours
    // exist. Keys (0, 0) and (2, 10) at t = 0.5 give u = 0.25 and 2.5.
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    if (span <= 0) return hi->value;
    const float u = (t - lo->time) / span;
    return lo->value + (hi->value - lo->value) * u;
}
