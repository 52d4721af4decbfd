#include "backends/desktop/sky_pattern.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine::desktop {
namespace {

TEST(SkyPattern, PlainSkyHasNoShapes) {
    const SkyPatternMesh m = BuildSkyPattern(SkyPattern::Plain);
    EXPECT_TRUE(m.vertices.empty());
    EXPECT_TRUE(m.indices.empty());
}

class SkyPatternShapes : public ::testing::TestWithParam<SkyPattern> {};

// Each vertex is a direction of the sky above the horizon (nothing under the track), the indices
// fit the 16-bit buffers they are drawn from, and every shape has a lit middle and a rim.
TEST_P(SkyPatternShapes, AreDirectionsAboveTheHorizonWithValidIndices) {
    const SkyPatternMesh m = BuildSkyPattern(GetParam());
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_LE(m.vertices.size(), std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    int middles = 0, rims = 0;
    for (const SkyPatternVertex& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.direction), 1.0f, 1e-4f);
        EXPECT_GT(v.direction.y, 0.0f);
        EXPECT_GE(v.shade, 0.0f);
        EXPECT_LE(v.shade, 1.0f);
        (v.shade > 0.5f ? middles : rims) += 1;
    }
    EXPECT_GT(middles, 0);
    EXPECT_GT(rims, middles);
    for (std::uint16_t i : m.indices) ASSERT_LT(i, m.vertices.size());
}

// The same sky on every run and machine: no clock or global random generator feeds it.
TEST_P(SkyPatternShapes, IsTheSameEachTime) {
    const SkyPatternMesh a = BuildSkyPattern(GetParam()), b = BuildSkyPattern(GetParam());
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    EXPECT_EQ(a.indices, b.indices);
    for (std::size_t i = 0; i < a.vertices.size(); ++i)
        EXPECT_EQ(a.vertices[i].direction, b.vertices[i].direction);
}

INSTANTIATE_TEST_SUITE_P(Patterns, SkyPatternShapes,
                         ::testing::Values(SkyPattern::Stars, SkyPattern::Clouds));

}  // namespace
}  // namespace engine::desktop
