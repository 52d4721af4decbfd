// The companion's follow ring: how far behind the character it runs, that it stays level along
// the track, and what a change of delay, no delay and a pause do.
#include "pets/companion/mimic_follow_ring.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The follow point of frame `f`: a sideways ramp, a height and a distance that name the frame.
engine::Vec3 Point(int f) {
    return {static_cast<float>(f), 0.5f * static_cast<float>(f), 10.0f * static_cast<float>(f)};
}

TEST(MimicFollowRingTest, ThePetRepeatsTheFollowPointOneDelayLateAndStaysLevelAlongTheTrack) {
    struct Case {
        float delay;
        int lagFrames;  // frames of warm-up recorded: one a frame while under the delay
    };
    const Case cases[] = {{0.3f, 18}, {0.1f, 6}, {0.5f, 30}, {1.0f / 60.0f, 1}};
    for (const Case& c : cases) {
        MimicFollowRing ring;
        for (int f = 0; f < 200; ++f) {
            const engine::Vec3 placed = ring.Step(Point(f), kFrame, c.delay);
            EXPECT_FLOAT_EQ(placed.z, Point(f).z) << "delay " << c.delay << " frame " << f;
            if (f < 120) continue;  // well past the warm-up
            EXPECT_NEAR(placed.x, Point(f).x - static_cast<float>(c.lagFrames), 1.01f) << "delay " << c.delay;
            EXPECT_FLOAT_EQ(placed.y, 0.5f * placed.x) << "delay " << c.delay;
        }
        EXPECT_TRUE(ring.full());
        EXPECT_NEAR(static_cast<double>(ring.size()), c.lagFrames, 1.0) << "delay " << c.delay;
    }
}

TEST(MimicFollowRingTest, ADelayChangeStartsTheWarmUpAgainOnTheFollowPoint) {
    MimicFollowRing ring;
    int f = 0;
    for (; f < 60; ++f) ring.Step(Point(f), kFrame, 0.3f);
    ASSERT_TRUE(ring.full());
    ring.Step(Point(f++), kFrame, 0.5f);  // the change is seen: the ring is emptied
    EXPECT_FALSE(ring.full());
    for (int i = 0; i < 25; ++i, ++f) {
        const engine::Vec3 placed = ring.Step(Point(f), kFrame, 0.5f);
        EXPECT_EQ(placed, Point(f)) << "warm-up frame " << i;
    }
    for (; f < 150; ++f) ring.Step(Point(f), kFrame, 0.5f);
    EXPECT_NEAR(ring.Step(Point(f), kFrame, 0.5f).x, Point(f).x - 30.0f, 1.01f);
}

TEST(MimicFollowRingTest, NoDelayPutsThePetOnTheFollowPointAndRecordsNothing) {
    for (const float delay : {0.0f, -0.2f}) {
        MimicFollowRing ring;
        for (int f = 0; f < 40; ++f) EXPECT_EQ(ring.Step(Point(f), kFrame, delay), Point(f)) << delay;
        EXPECT_EQ(ring.size(), 0u);
        // A delay set later starts an ordinary warm-up.
        for (int f = 40; f < 100; ++f) ring.Step(Point(f), kFrame, 0.3f);
        EXPECT_TRUE(ring.full());
        // And dropping it to none again follows at once.
        EXPECT_EQ(ring.Step(Point(100), kFrame, delay), Point(100));
    }
}

TEST(MimicFollowRingTest, APauseNeitherGrowsTheRingNorStretchesTheLag) {
    MimicFollowRing ring;
    int f = 0;
    for (; f < 5; ++f) ring.Step(Point(f), kFrame, 0.3f);
    // Paused during the warm-up: the pet sits on the follow point, nothing is recorded.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ring.Step(Point(f), 0, 0.3f), Point(f));
    EXPECT_EQ(ring.size(), 5u);
    for (; f < 80; ++f) ring.Step(Point(f), kFrame, 0.3f);
    const size_t size = ring.size();
    const engine::Vec3 before = ring.Step(Point(f), kFrame, 0.3f);
    ++f;
    // Paused while following: the pet holds its place sideways, stays level along the track.
    for (int i = 0; i < 100; ++i) {
        const engine::Vec3 held = ring.Step(Point(f), 0, 0.3f);
        EXPECT_FLOAT_EQ(held.x, before.x);
        EXPECT_FLOAT_EQ(held.z, Point(f).z);
    }
    EXPECT_EQ(ring.size(), size);
    const engine::Vec3 after = ring.Step(Point(f), kFrame, 0.3f);
    EXPECT_FLOAT_EQ(after.x, before.x + 1.0f);
}

}  // namespace
