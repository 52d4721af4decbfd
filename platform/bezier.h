#pragma once
// Bezier paths: chains of cubic segments sampled by distance along the curve.
//
//   engine::BezierPath path = engine::BezierPath::ThroughPoints({{0, 0, 0}, {0, 2, 10}, {4, 0, 20}});
//   t->setPosition(path.PointAtDistance(d));
//   t->setRotation(path.RotationAtDistance(d));
//
// Distances are measured along the curve through a lookup table built once; anything outside
// [0, length] is brought back by the path's end behaviour (held at the ends by default).
#include <vector>

#include "platform/math.h"

namespace engine {

enum class PathEnd {
    Stop,     // hold at the first or last point
    Loop,     // wrap around to the start
    Reverse,  // go back and forth
};

class BezierPath {
public:
    BezierPath() = default;
    /// Anchor, handle, handle, anchor, handle, handle, anchor ... (3n + 1 points make n
    /// segments). Extra points that do not complete a segment are ignored.
    explicit BezierPath(std::vector<Vec3> controlPoints, int samplesPerSegment = kDefaultSamples);
    /// A smooth path through every point (handles set from the neighbouring points).
    static BezierPath ThroughPoints(const std::vector<Vec3>& points, int samplesPerSegment = kDefaultSamples);

    static constexpr int kDefaultSamples = 48;

    const std::vector<Vec3>& controlPoints() const { return points_; }
    int segmentCount() const { return static_cast<int>(points_.size() / 3); }
    bool empty() const { return points_.empty(); }
    /// Arc length, from the lookup table.
    float length() const { return length_; }

    /// Point of one segment at its curve parameter t in [0, 1].
    Vec3 PointOnSegment(int segment, float t) const;
    Vec3 TangentOnSegment(int segment, float t) const;

    Vec3 PointAtDistance(float distance, PathEnd end = PathEnd::Stop) const;
    /// Unit direction of travel.
    Vec3 DirectionAtDistance(float distance, PathEnd end = PathEnd::Stop) const;
    /// Looking along the direction of travel, with +y as up.
    Quat RotationAtDistance(float distance, PathEnd end = PathEnd::Stop) const;
    /// Fraction of the length in [0, 1].
    Vec3 PointAtFraction(float fraction, PathEnd end = PathEnd::Stop) const;
    Quat RotationAtFraction(float fraction, PathEnd end = PathEnd::Stop) const;

    /// Distance along the path of the point nearest to p (from the lookup table).
    float ClosestDistance(const Vec3& p) const;

private:
    struct Sample {
        float distance;  // from the start of the path
        int segment;
        float t;
    };
    /// The segment and parameter at a distance already inside [0, length].
    void Locate(float distance, int& segment, float& t) const;
    float Wrap(float distance, PathEnd end) const;
    void Build(int samplesPerSegment);

    std::vector<Vec3> points_;
    std::vector<Sample> table_;
    float length_ = 0;
};

}  // namespace engine
