#include "platform/bezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(BezierPathTest, StraightLineLengthAndHalfWay) {
    const BezierPath path = BezierPath::ThroughPoints({{0, 0, 0}, {0, 0, 10}});
    EXPECT_EQ(path.segmentCount(), 1);
    EXPECT_NEAR(path.length(), 10.0f, 1e-4f);
    ExpectNear(path.PointAtDistance(5), {0, 0, 5});
    ExpectNear(path.PointAtFraction(0.25f), {0, 0, 2.5f});
    const Quat q = path.RotationAtDistance(5);
    ExpectNear(q * kForward, {0, 0, 1});
    ExpectNear(q * kUp, {0, 1, 0});
}

TEST(BezierPathTest, DistanceIsArcLengthNotCurveParameter) {
    // Handles bunched at the start: the curve parameter runs unevenly along the line.
    const BezierPath path({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 10}});
    EXPECT_NEAR(path.length(), 10.0f, 1e-3f);
    EXPECT_GT(std::abs(path.PointOnSegment(0, 0.5f).z - 5.0f), 0.5f);
    for (float d : {1.0f, 2.5f, 5.0f, 7.5f, 9.0f}) {
        SCOPED_TRACE(d);
        EXPECT_NEAR(path.PointAtDistance(d).z, d, 0.02f);
    }
}

TEST(BezierPathTest, QuarterCircleLength) {
    // The usual four-point approximation of a quarter circle of radius 10.
    const float k = 10.0f * 0.5522847f;
    const BezierPath path({{10, 0, 0}, {10, 0, k}, {k, 0, 10}, {0, 0, 10}});
    EXPECT_NEAR(path.length(), 10.0f * std::numbers::pi_v<float> / 2.0f, 0.01f);
    // Half way round, the point sits on the diagonal and looks along the tangent.
    const Vec3 mid = path.PointAtFraction(0.5f);
    EXPECT_NEAR(mid.x, mid.z, 1e-3f);
    EXPECT_NEAR(glm::length(mid), 10.0f, 0.01f);
    const Vec3 fwd = path.RotationAtFraction(0.5f) * kForward;
    ExpectNear(fwd, glm::normalize(Vec3(-1, 0, 1)), 1e-3f);
}

TEST(BezierPathTest, EndsClampByDefaultAndCanLoopOrReverse) {
    const BezierPath path = BezierPath::ThroughPoints({{0, 0, 0}, {0, 0, 10}});
    struct Case {
        PathEnd end;
        float distance;
        float expectedZ;
    };
    const Case cases[] = {
        {PathEnd::Stop, -3, 0},    {PathEnd::Stop, 10, 10},   {PathEnd::Stop, 25, 10},
        {PathEnd::Loop, 13, 3},    {PathEnd::Loop, -2, 8},    {PathEnd::Reverse, 13, 7},
        {PathEnd::Reverse, 21, 1}, {PathEnd::Reverse, -4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.end) << " at " << c.distance);
        EXPECT_NEAR(path.PointAtDistance(c.distance, c.end).z, c.expectedZ, 1e-3f);
    }
    // Past the end it keeps looking the way it went; reversing turns round.
    ExpectNear(path.RotationAtDistance(50) * kForward, {0, 0, 1});
    ExpectNear(path.DirectionAtDistance(13, PathEnd::Reverse), {0, 0, -1});
}

TEST(BezierPathTest, SmoothPathPassesThroughItsPoints) {
    const std::vector<Vec3> points{{0, 0, 0}, {2, 1, 10}, {-3, 0, 20}, {0, 4, 30}};
    const BezierPath path = BezierPath::ThroughPoints(points);
    ASSERT_EQ(path.segmentCount(), 3);
    for (int i = 0; i < 3; ++i) ExpectNear(path.PointOnSegment(i, 0), points[static_cast<size_t>(i)]);
    ExpectNear(path.PointAtDistance(path.length()), points.back());
    // Smooth: the direction matches on both sides of each joint.
    for (int i = 0; i < 2; ++i)
        ExpectNear(path.TangentOnSegment(i, 1), path.TangentOnSegment(i + 1, 0), 1e-4f);
    // Distance grows along the path and maps back.
    float previous = -1;
    for (float d = 0; d <= path.length(); d += path.length() / 20) {
        const float back = path.ClosestDistance(path.PointAtDistance(d));
        EXPECT_NEAR(back, d, 0.05f);
        EXPECT_GT(back, previous);
        previous = back;
    }
}

TEST(BezierPathTest, LookingStraightUpStaysValid) {
    const BezierPath path = BezierPath::ThroughPoints({{0, 0, 0}, {0, 10, 0}});
    const Quat q = path.RotationAtDistance(5);
    EXPECT_FALSE(std::isnan(q.w));
    ExpectNear(q * kForward, {0, 1, 0});
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
}

TEST(BezierPathTest, DegeneratePaths) {
    const BezierPath empty;
    EXPECT_EQ(empty.length(), 0.0f);
    ExpectNear(empty.PointAtDistance(3), {0, 0, 0});
    EXPECT_EQ(BezierPath({{1, 2, 3}, {4, 5, 6}}).segmentCount(), 0);
    EXPECT_EQ(BezierPath::ThroughPoints({{1, 2, 3}}).segmentCount(), 0);
    // Points that do not complete a segment are dropped.
    const BezierPath partial({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {9, 9, 9}});
    EXPECT_EQ(partial.segmentCount(), 1);
    EXPECT_NEAR(partial.length(), 3.0f, 1e-4f);
    // All points in one place: no length, still a finite pose.
    const BezierPath dot({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
    ExpectNear(dot.PointAtDistance(1), {1, 1, 1});
    EXPECT_FALSE(std::isnan(dot.RotationAtDistance(1).w));
}

}  // namespace
