// Ray, line and overlap queries: first hit, masks, triggers and bounded, ordered buffers.
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "engine/physics/world_fixture.h"

namespace tw_test {
namespace {

// The farther box is added first, so picking by id or by order of adding would give the wrong
// answer. The nearer face is at 10 - 1 = 9.
TEST_F(PhysicsWorldTest, RaycastReturnsTheNearestHitWithPointNormalAndDistance) {
    const ColliderId farther = AddBox({0, 0, 20}, {1, 1, 1});
    const ColliderId nearer = AddBox({0, 0, 10}, {1, 1, 1});
    AddBox({0, 0, -10}, {1, 1, 1});  // behind the origin
    // The direction has length 2, yet the distance must come out in world units, 9 and not 4.5.
    const auto hit = world.Raycast({0, 0.5f, 0}, {0, 0, 2}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, nearer);
    EXPECT_FLOAT_EQ(hit->distance, 9.0f);
    EXPECT_EQ(hit->point, glm::vec3(0, 0.5f, 9));
    EXPECT_EQ(hit->normal, glm::vec3(0, 0, -1));

    EXPECT_FALSE(world.Raycast({0, 0.5f, 0}, {0, 0, 1}, 8.9f).has_value()) << "beyond maxDistance";
    // Starts in the gap between the two boxes, so the nearer one is now behind the ray.
    EXPECT_EQ(world.Raycast({0, 0.5f, 15}, {0, 0, 1}, 100)->collider, farther);
}

// Two identical boxes give equal distances, and the lower id must win so that the answer does not
// depend on search order. The sphere in front, met at 2 - 0.5 = 1.5, hides them until it is
// disabled.
TEST_F(PhysicsWorldTest, RaycastTieGoesToTheLowerIdAndSpheresAreHit) {
    const ColliderId first = AddBox({0, 0, 5}, {1, 1, 1});
    AddBox({0, 0, 5}, {1, 1, 1});
    const ColliderId ball = AddSphere({0, 0, 2}, 0.5f);
    auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ball);
    EXPECT_FLOAT_EQ(hit->distance, 1.5f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-6f);
    world.SetEnabled(ball, false);
    hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, first);
}

// The first ray starts at the centre of a box and must go on to the floor, whose top is at -3 +
// 0.5 = -2.5.
TEST_F(PhysicsWorldTest, RaysStartingInsideAShapeSkipIt) {
    AddBox({0, 0, 0}, {1, 1, 1});
    const ColliderId floor = AddBox({0, -3, 0}, {5, 0.5f, 5});
    const ColliderId self = AddSphere({0, 0.5f, 4}, 0.5f);
    auto hit = world.Raycast({0, 0, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, floor);
    // The ground probe starts exactly on top of the runner's own sphere.
    hit = world.Linecast({0, 1, 4}, {0, -5, 4});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, floor) << "sphere " << self << " was hit from its own surface";
    EXPECT_FLOAT_EQ(hit->point.y, -2.5f);
}

// Three boxes stand in line with front faces at z 2.5, 5.5 and 8.5: a trigger, one on layer 5 and
// one on layer 0. Each call's filters decide which of them is the first that counts.
TEST_F(PhysicsWorldTest, CastsFilterByMaskAndTriggerFlag) {
    const ColliderId trigger = AddBox({0, 0, 3}, {1, 1, 0.5f}, 0, true);
    const ColliderId onLayer5 = AddBox({0, 0, 6}, {1, 1, 0.5f}, 5);
    const ColliderId onLayer0 = AddBox({0, 0, 9}, {1, 1, 0.5f}, 0);
    EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 0, 1}, 100)->collider, onLayer5);
    EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggers::Collide)->collider,
              trigger);
    EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 0, 1}, 100, ~LayerBit(5))->collider, onLayer0);
    // The segment crosses only the trigger, which is skipped by default, and ends at z 5, short of
    // the next face at 5.5.
    EXPECT_EQ(world.Linecast({0, 0, 0}, {0, 0, 5}), std::nullopt);
    EXPECT_EQ(world.Linecast({0, 0, 0}, {0, 0, 20}, LayerBit(0))->collider, onLayer0);
}

TEST_F(PhysicsWorldTest, CastsRejectDegenerateInput) {
    // The box's top at y 100 lies straight below the rays' start at 200, so a call that ignored
    // its bad argument could well report a hit.
    AddBox({0, 0, 0}, {100, 100, 100});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(world.Raycast({0, 200, 0}, {0, 0, 0}, 1000));
    EXPECT_FALSE(world.Raycast({0, 200, 0}, {0, nan, 0}, 1000));
    EXPECT_FALSE(world.Raycast({0, nan, 0}, {0, -1, 0}, 1000));
    EXPECT_FALSE(world.Raycast({0, 200, 0}, {0, -1, 0}, -1));
    EXPECT_FALSE(world.Linecast({0, 200, 0}, {0, 200, 0}));
    // An infinite distance is valid input, unlike the cases above, and means no limit.
    EXPECT_TRUE(world.Raycast({0, 200, 0}, {0, -1, 0}, std::numeric_limits<float>::infinity()));
}

// The sphere reaches all 30 pick-ups but the buffer holds 20, so the 20 lowest ids must be kept.
// Those are the ones added first, at the far end of the row, not the ones nearest to the query.
TEST_F(PhysicsWorldTest, OverlapSphereFillsABoundedBufferInIdOrder) {
    // 30 pick-ups in a row, added back to front, plus one switched off and one on another layer.
    std::vector<ColliderId> pickups;
    for (int i = 29; i >= 0; --i)
        pickups.push_back(AddSphere({0, 0, 0.5f * static_cast<float>(i)}, 0.2f, 4, true));
    const ColliderId collected = AddSphere({0, 0, 1}, 0.2f, 4, true);
    world.SetEnabled(collected, false);
    AddSphere({0, 0, 1}, 0.2f, 6, true);
    std::sort(pickups.begin(), pickups.end());

    std::array<ColliderId, 20> buffer{};
    buffer.fill(kNoId);
    const size_t n = world.OverlapSphere({0, 0, 7}, 20, LayerBit(4), buffer);
    ASSERT_EQ(n, 20u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), pickups.begin()));

    std::array<ColliderId, 3> small{};
    // A radius of 0.6 plus the pick-ups' 0.2 reaches centres up to 0.8 away, which takes in those
    // at z 0 and 0.5.
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.6f, LayerBit(4), std::span<ColliderId>(small.data(), 2)), 2u);
    EXPECT_EQ(small[2], kNoId) << "wrote past the buffer";
    // An empty buffer is allowed and gives a count of zero.
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.6f, LayerBit(4), std::span<ColliderId>()), 0u);
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.6f, LayerBit(4), buffer, QueryTriggers::Ignore), 0u);
}

// The box's half length of 3 takes in an object 2.5 from the centre only when its long axis points
// that way.
TEST_F(PhysicsWorldTest, OverlapBoxHonoursItsRotation) {
    const ColliderId post = AddBox({2.5f, 0, 0}, {0.2f, 1, 0.2f});
    const ColliderId coin = AddSphere({0, 0, 2.5f}, 0.2f);
    std::array<ColliderId, 4> out{};
    // A long thin box along x touches the post only.
    ASSERT_EQ(world.OverlapBox({0, 0, 0}, {3, 0.5f, 0.5f}, glm::quat(1, 0, 0, 0), kAllLayers, out), 1u);
    EXPECT_EQ(out[0], post);
    // Turned a quarter round it lies along z and touches the coin only.
    const glm::quat quarter = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0));
    ASSERT_EQ(world.OverlapBox({0, 0, 0}, {3, 0.5f, 0.5f}, quarter, kAllLayers, out), 1u);
    EXPECT_EQ(out[0], coin);
    // Turned by 45 degrees it misses both.
    const glm::quat eighth = glm::angleAxis(glm::quarter_pi<float>(), glm::vec3(0, 1, 0));
    // At 45 degrees both objects lie 2.5 * 0.707 = 1.77 from the long axis, far outside the box's
    // half width of 0.5.
    EXPECT_EQ(world.OverlapBox({0, 0, 0}, {3, 0.5f, 0.5f}, eighth, kAllLayers, out), 0u);
}

// Compares the world's fast search with a plain loop over all colliders, while boxes keep moving
// and some are removed.
TEST_F(PhysicsWorldTest, BroadphaseAgreesWithCheckingEveryColliderAfterMovesAndRemovals) {
    uint32_t seed = 7;
    // Yields values from 0 up to but not including 1: the top 24 bits fit a float exactly. The
    // fixed seed repeats the same layout on each run, and the half-open range keeps the index
    // computed from it below ids.size().
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<ColliderId> ids;
    for (int i = 0; i < 120; ++i)
        ids.push_back(AddBox({next() * 10 - 5, next() * 4, next() * 200},
                             {0.2f + next(), 0.2f + next(), 0.2f + next() * (i % 10 == 0 ? 20 : 1)}));
    // Has more room than the 120 boxes, so the full comparison is never cut short by the buffer.
    std::array<ColliderId, 128> fast{};
    for (int round = 0; round < 20; ++round) {
        for (int k = 0; k < 15; ++k) {
            const ColliderId id = ids[static_cast<size_t>(next() * static_cast<float>(ids.size()))];
            // Earlier rounds may have removed this box, and a removed id gives a null description.
            if (!world.collider(id)) continue;
            OrientedBox b = world.collider(id)->box;
            // Shifts of up to 30 either way can take a box outside the range it was created in, so
            // the search has to follow it there.
            b.center.z += next() * 60 - 30;
            world.SetBox(id, b);
        }
        // Happens in rounds 4, 9, 14 and 19 and takes out the box with the same index.
        if (round % 5 == 4) world.RemoveCollider(ids[static_cast<size_t>(round)]);
        for (int probe = 0; probe < 10; ++probe) {
            const glm::vec3 c(next() * 10 - 5, next() * 4, next() * 200);
            const float r = 0.5f + next() * 5;
            // Filled by walking ids in the order the boxes were added, so the comparison checks
            // the order of the results as well as their content.
            std::vector<ColliderId> expected;
            for (ColliderId id : ids)
                if (const ColliderDesc* d = world.collider(id); d && Overlaps(SphereShape{c, r}, d->box))
                    expected.push_back(id);
            const size_t n = world.OverlapSphere(c, r, kAllLayers, fast);
            ASSERT_EQ(std::vector<ColliderId>(fast.begin(), fast.begin() + static_cast<std::ptrdiff_t>(n)),
                      expected)
                << "round " << round << " probe " << probe;
            // A buffer smaller than the hits keeps the lowest ids.
            std::array<ColliderId, 3> few{};
            const size_t m = world.OverlapSphere(c, r, kAllLayers, few);
            ASSERT_EQ(m, std::min<size_t>(3, expected.size()));
            EXPECT_TRUE(
                std::equal(few.begin(), few.begin() + static_cast<std::ptrdiff_t>(m), expected.begin()))
                << "round " << round << " probe " << probe;
        }
    }
}

// Asks about three lanes in one call and then about each lane alone; counts, order and choice
// under a tight buffer must agree.
TEST_F(PhysicsWorldTest, BoxesSideBySideFindWhatEachBoxFindsOnItsOwn) {
    // A stretch of track: blocks (a few turned), pick-ups, trigger gates, one switched off, one
    // on a layer nobody asks for; then lanes looked along at once, with roomy and tight buffers.
    uint32_t seed = 11;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 150; ++i) {
        const glm::vec3 at(next() * 8 - 4, next() * 3, next() * 120);
        ColliderId id;
        if (i % 3 == 0) {
            id = AddSphere(at, 0.3f, 4, true);
        } else {
            const glm::quat turn =
                i % 7 == 0 ? glm::angleAxis(next() * 3, glm::vec3(0, 1, 0)) : glm::quat(1, 0, 0, 0);
            id = AddBox(at, {0.3f + next(), 0.3f + next(), 0.3f + next() * 2}, i % 11 == 0 ? 6 : 2,
                        i % 5 == 0, turn);
        }
        // Offsets the stored value from the loop index, so returning an index or an id in place of
        // the user data is likely to be noticed.
        world.SetUserData(id, 1000 + static_cast<uint64_t>(i));
        if (i == 40) world.SetEnabled(id, false);
    }
    struct Case {
        const char* name;
        size_t room;
        QueryTriggers triggers;
    };
    const Case cases[] = {
        {"roomy", 64, QueryTriggers::Collide},
        {"tight: lowest ids kept", 2, QueryTriggers::Collide},
        {"solid only", 64, QueryTriggers::Ignore},
    };
    // Leaves out layer 6, where the loop puts those boxes whose index divides by 11.
    const LayerMask mask = LayerBit(2) | LayerBit(4);
    for (const Case& c : cases) {
        for (int look = 0; look < 12; ++look) {
            const float z = next() * 110;
            const std::array<glm::vec3, 3> centres{glm::vec3(-2, 1.5f, z + 9), glm::vec3(0, 1.5f, z + 9),
                                                   glm::vec3(2, 1.5f, z + 9)};
            const std::array<glm::vec3, 3> halves{glm::vec3(0.8f, 1.4f, 9), glm::vec3(0.8f, 1.4f, 9),
                                                  glm::vec3(0.8f, 1.4f, 9)};
            std::array<std::vector<uint64_t>, 3> together;
            std::array<std::span<uint64_t>, 3> out;
            for (size_t k = 0; k < 3; ++k) {
                together[k].assign(c.room, 0);
                // The spans point into the vectors, so the vectors may be resized only after the
                // query has written its results.
                out[k] = together[k];
            }
            std::array<size_t, 3> counts{};
            world.OverlapBoxesUserData(centres, halves, mask, out, counts, c.triggers);
            for (size_t k = 0; k < 3; ++k) {
                std::vector<uint64_t> alone(c.room, 0);
                const size_t n = world.OverlapBoxUserData(centres[k], halves[k], glm::quat(1, 0, 0, 0), mask,
                                                          alone, c.triggers);
                alone.resize(n);
                // Cuts off the unused zeros, so that only reported entries are compared.
                together[k].resize(counts[k]);
                EXPECT_EQ(together[k], alone) << c.name << ", look " << look << ", lane " << k;
            }
        }
    }
    // A box that cannot be looked at finds nothing and leaves the others alone.
    const std::array<glm::vec3, 2> centres{glm::vec3(std::numeric_limits<float>::quiet_NaN()),
                                           glm::vec3(0, 1.5f, 60)};
    const std::array<glm::vec3, 2> halves{glm::vec3(1), glm::vec3(4, 2, 60)};
    std::array<uint64_t, 8> a{}, b{};
    const std::array<std::span<uint64_t>, 2> out{std::span<uint64_t>(a), std::span<uint64_t>(b)};
    // Starts at 9, a count that eight slots cannot give, so the zero expected for the NaN box must
    // have been written by the call.
    std::array<size_t, 2> counts{9, 9};
    world.OverlapBoxesUserData(centres, halves, kAllLayers, out, counts);
    EXPECT_EQ(counts[0], 0u);
    // The second box covers the whole stretch, finds more than eight colliders and fills its
    // buffer despite the unusable box before it.
    EXPECT_EQ(counts[1], 8u);
}

}  // namespace
}  // namespace tw_test
