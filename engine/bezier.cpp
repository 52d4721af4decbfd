/*
 * Represents a chain of cubic Bezier segments that can be travelled by distance instead of by
 * curve parameter. Building it samples every segment into a table of running length, segment and
 * t. A distance query is first wrapped to the path's ends, then looked up in that table, and the
 * curve is evaluated at the result. Neighbouring segments share an anchor, so segment s starts at
 * control point 3 * s. Paths without points or length return fixed fallbacks.
 */
#include "platform/bezier.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Forward (+z) along `direction`, up leaning to +y; straight up or down keeps facing +z's way.
Quat LookAlong(const Vec3& direction) {
    const float len = glm::length(direction);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = direction / len;
    Vec3 up = kUp;
    // Near the vertical, the cross product below would be almost zero and could not be normalised.
    // The replacement up vectors keep the right-hand side at +x both for straight up and for
    // straight down.
    if (std::abs(glm::dot(f, up)) > 0.9999f) up = Vec3(0, 0, f.y > 0 ? -1.0f : 1.0f);
    const Vec3 r = glm::normalize(glm::cross(up, f));
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace

BezierPath::BezierPath(std::vector<Vec3> controlPoints, int samplesPerSegment)
    : points_(std::move(controlPoints)) {
    if (points_.size() < 4) {
        points_.clear();
    } else {
        // Keeps whole segments only: 9 points become (9 - 1) / 3 * 3 + 1 = 7, which is two
        // segments, and the last two points are dropped.
        points_.resize((points_.size() - 1) / 3 * 3 + 1);
    }
    Build(samplesPerSegment);
}

BezierPath BezierPath::ThroughPoints(const std::vector<Vec3>& points, int samplesPerSegment) {
    if (points.size() < 2) return BezierPath();
    // Catmull-Rom tangents; the ends mirror their neighbour, so evenly spaced points on a line
    // give a line travelled at even speed.
    const size_t n = points.size();
    // Signed index, because the first segment asks for the point at -1 and the last for the one at
    // n.
    auto at = [&](long i) {
        if (i < 0) return 2.0f * points[0] - points[1];
        if (i >= static_cast<long>(n)) return 2.0f * points[n - 1] - points[n - 2];
        return points[static_cast<size_t>(i)];
    };
    std::vector<Vec3> control;
    control.reserve((n - 1) * 3 + 1);
    // Each pair of points becomes one segment whose handles are a sixth of the distance between
    // the neighbours on either side. For points 0, 3, 6 on a line, the point before the first is
    // taken as -3, so the first segment is 0, 0 + 6 / 6 = 1, 3 - 6 / 6 = 2, 3.
    for (size_t i = 0; i + 1 < n; ++i) {
        const long k = static_cast<long>(i);
        control.push_back(points[i]);
        control.push_back(points[i] + (at(k + 1) - at(k - 1)) / 6.0f);
        control.push_back(points[i + 1] - (at(k + 2) - at(k)) / 6.0f);
    }
    control.push_back(points[n - 1]);
    return BezierPath(std::move(control), samplesPerSegment);
}

Vec3 BezierPath::PointOnSegment(int segment, float t) const {
    if (points_.empty()) return Vec3(0.0f);
    // The constructor leaves either no points or at least four, so past the empty check there is a
    // segment to clamp to.
    segment = std::clamp(segment, 0, segmentCount() - 1);
    t = std::clamp(t, 0.0f, 1.0f);
    const Vec3* p = &points_[static_cast<size_t>(segment) * 3];
    const float u = 1.0f - t;
    return u * u * u * p[0] + 3.0f * u * u * t * p[1] + 3.0f * u * t * t * p[2] + t * t * t * p[3];
}

Vec3 BezierPath::TangentOnSegment(int segment, float t) const {
    if (points_.empty()) return kForward;
    segment = std::clamp(segment, 0, segmentCount() - 1);
    t = std::clamp(t, 0.0f, 1.0f);
    const Vec3* p = &points_[static_cast<size_t>(segment) * 3];
    const float u = 1.0f - t;
    Vec3 d = 3.0f * u * u * (p[1] - p[0]) + 6.0f * u * t * (p[2] - p[1]) + 3.0f * t * t * (p[3] - p[2]);
    // A handle on its anchor leaves no derivative at that end: use the chord instead.
    if (glm::length(d) < 1e-6f)
        d = PointOnSegment(segment, std::min(1.0f, t + 1e-3f)) -
            PointOnSegment(segment, std::max(0.0f, t - 1e-3f));
    // If even the short chord has no length, the direction from the segment's start to its end is
    // used, and kForward when those coincide too.
    if (glm::length(d) < 1e-6f) d = p[3] - p[0];
    return glm::length(d) < 1e-6f ? kForward : glm::normalize(d);
}

// Measures the path as a chain of straight chords, so length_ comes out slightly short on bends
// and gets closer with more samples. Two segments with 10 samples each give 21 rows, counting the
// one for the start. Distances never decrease from row to row, which the binary search in Locate
// needs.
void BezierPath::Build(int samplesPerSegment) {
    table_.clear();
    length_ = 0;
    if (points_.empty()) return;
    const int samples = std::max(1, samplesPerSegment);
    table_.reserve(static_cast<size_t>(segmentCount() * samples + 1));
    table_.push_back({0.0f, 0, 0.0f});
    Vec3 previous = points_[0];
    for (int s = 0; s < segmentCount(); ++s) {
        for (int i = 1; i <= samples; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(samples);
            const Vec3 p = PointOnSegment(s, t);
            length_ += glm::length(p - previous);
            previous = p;
            table_.push_back({length_, s, t});
        }
    }
}

// Brings any distance into 0 to length_. With length 10, Loop turns -3 into 7 and 10 into 0, while
// Reverse turns 13 into 7 on the way back and -3 into 17, then 3.
float BezierPath::Wrap(float distance, PathEnd end) const {
    if (length_ <= 0) return 0;
    switch (end) {
        case PathEnd::Stop:
            return std::clamp(distance, 0.0f, length_);
        case PathEnd::Loop: {
            const float d = std::fmod(distance, length_);
            return d < 0 ? d + length_ : d;
        }
        case PathEnd::Reverse: {
            float d = std::fmod(distance, 2.0f * length_);
            if (d < 0) d += 2.0f * length_;
            return d > length_ ? 2.0f * length_ - d : d;
        }
    }
    return std::clamp(distance, 0.0f, length_);
}

void BezierPath::Locate(float distance, int& segment, float& t) const {
    // First sample at or beyond the distance, then the parameter between it and the one before.
    auto it = std::lower_bound(table_.begin(), table_.end(), distance,
                               [](const Sample& s, float d) { return s.distance < d; });
    if (it == table_.begin()) {
        segment = 0;
        t = 0;
        return;
    }
    if (it == table_.end()) {
        segment = table_.back().segment;
        t = table_.back().t;
        return;
    }
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    const float span = b.distance - a.distance;
    // For rows at distance 4 with t 0.5 and distance 6 with t 0.75, distance 5 gives f = 0.5 and t
    // = 0.625.
    const float f = span > 0 ? (distance - a.distance) / span : 0.0f;
    // Samples across a segment boundary: a ends its segment at t = 1.
    const float ta = a.segment == b.segment ? a.t : 0.0f;
    segment = b.segment;
    t = ta + (b.t - ta) * f;
}

Vec3 BezierPath::PointAtDistance(float distance, PathEnd end) const {
    if (points_.empty()) return Vec3(0.0f);
    if (length_ <= 0) return points_[0];
    int segment;
    float t;
    Locate(Wrap(distance, end), segment, t);
    return PointOnSegment(segment, t);
}

Vec3 BezierPath::DirectionAtDistance(float distance, PathEnd end) const {
    if (points_.empty() || length_ <= 0) return kForward;
    int segment;
    float t;
    const float d = Wrap(distance, end);
    Locate(d, segment, t);
    Vec3 dir = TangentOnSegment(segment, t);
    // Going back along a reversing path.
    if (end == PathEnd::Reverse) {
        // Wrap has already folded the distance, which hides the half of the trip it came from, so
        // the remainder is worked out again. With length 10, distance 13 lies on the way back: the
        // point is the one at 7 and the tangent is turned round.
        float r = std::fmod(distance, 2.0f * length_);
        if (r < 0) r += 2.0f * length_;
        if (r > length_) dir = -dir;
    }
    return dir;
}

Quat BezierPath::RotationAtDistance(float distance, PathEnd end) const {
    return LookAlong(DirectionAtDistance(distance, end));
}

Vec3 BezierPath::PointAtFraction(float fraction, PathEnd end) const {
    // The fraction is scaled before wrapping, so values past 1 follow the end mode: 1.5 with
    // Reverse is back at the middle.
    return PointAtDistance(fraction * length_, end);
}

Quat BezierPath::RotationAtFraction(float fraction, PathEnd end) const {
    return RotationAtDistance(fraction * length_, end);
}

// Finds the nearest table sample, then looks for a closer spot on the chords next to it. The
// answer is therefore approximate, and its precision depends on the samples per segment. On a tie
// the earlier sample wins. Each call evaluates the curve once for every row.
float BezierPath::ClosestDistance(const Vec3& p) const {
    if (table_.empty()) return 0;
    size_t best = 0;
    // Negative means that no sample has been measured yet, since a squared distance cannot be
    // below 0.
    float bestSq = -1;
    for (size_t i = 0; i < table_.size(); ++i) {
        const Vec3 d = PointOnSegment(table_[i].segment, table_[i].t) - p;
        const float sq = glm::dot(d, d);
        if (bestSq < 0 || sq < bestSq) {
            bestSq = sq;
            best = i;
        }
    }
    // Refine on the chords either side of the nearest sample.
    float bestDistance = table_[best].distance;
    auto refine = [&](size_t i, size_t j) {
        const Vec3 a = PointAtDistance(table_[i].distance);
        const Vec3 b = PointAtDistance(table_[j].distance);
        const Vec3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // Two samples at the same place give no chord to project on and would divide by zero.
        if (len2 <= 0) return;
        // Projects p on the chord and clamps it to the chord's ends. Between rows at 4 and 6, f =
        // 0.25 gives distance 4.5.
        const float f = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
        const Vec3 q = a + ab * f;
        const float sq = glm::dot(q - p, q - p);
        if (sq < bestSq) {
            bestSq = sq;
            bestDistance = table_[i].distance + (table_[j].distance - table_[i].distance) * f;
        }
    };
    // The first and last rows have a neighbour on one side only.
    if (best > 0) refine(best - 1, best);
    if (best + 1 < table_.size()) refine(best, best + 1);
    return bestDistance;
}

}  // namespace engine
