#include <gtest/gtest.h>

#include "level_test_world.h"
#include "levels/passability_check.h"

using namespace level_test;

namespace {
/// The test world with the content's collider sizes on its models.
struct PassWorld : TestWorld {
    SizeType wall{"wall"}, longLow{"long_low"};
    PassWorld() {
        auto collider = [&](const char* name, engine::Vec3 size, engine::Vec3 center) {
            models.push_back(ModelAsset{std::string("test#") + name, {}, size, center});
            return &models.back();
        };
        world.availableObstacles.Set(&low, {collider("low", {1.6f, 1.0f, 0.8f}, {0, 0.5f, 0})});
        world.availableObstacles.Set(&high, {collider("high", {1.8f, 1.2f, 0.6f}, {0, 0.0f, 0})});
        world.availableObstacles.Set(&wall, {collider("wall", {1.8f, 2.6f, 1.2f}, {0, 1.3f, 0})});
        world.availableObstacles.Set(&longLow, {collider("long_low", {1.6f, 0.8f, 2.4f}, {0, 0.4f, 0})});
    }
    /// One-segment block from rows of "abc" (lanes -1, 0, 1): L low, H high, W wall, J long low.
    LevelBlock& Rows(const std::string& name, std::vector<std::pair<float, std::string>> rows) {
        auto& block = Block(name, 1, nullptr);
        int id = 0;
        for (const auto& [z, lanes] : rows)
            for (int lane = 0; lane < 3; ++lane) {
                const char c = lanes[static_cast<size_t>(lane)];
                const SizeType* size = c == 'L'   ? &low
                                       : c == 'H' ? &high
                                       : c == 'W' ? &wall
                                       : c == 'J' ? &longLow
                                                  : nullptr;
                if (!size) continue;
                block.segments[0].Obstacles.push_back(
                    {{++id}, size, {static_cast<float>(lane - 1), c == 'H' ? 1.0f : 0.0f, z}});
            }
        return block;
    }
};
}  // namespace

TEST(Passability, EachActionClearsItsObstacleAndNothingClearsAFullWall) {
    PassWorld t;
    struct Case {
        const char* name;
        std::vector<std::pair<float, std::string>> rows;
        bool passable;
    };
    const std::vector<Case> cases = {
        {"open", {}, true},
        {"jump_row", {{15, "LLL"}}, true},
        {"slide_row", {{15, "HHH"}}, true},
        {"long_jump_row", {{15, "JJJ"}}, true},
        {"full_wall", {{15, "WWW"}}, false},
        {"change_lane", {{15, "WW."}}, true},
        // A jump ends too late to slide under a beam just behind the hurdle.
        {"hop_then_duck", {{12, "LLL"}, {15, "HHH"}}, false},
        {"hop_then_duck_spaced", {{10, "LLL"}, {26, "HHH"}}, true},
        // Two walls in a row across opposite lanes leave no time to cross two lanes.
        {"switch_too_fast", {{12, "WW."}, {15, ".WW"}}, false},
    };
    for (const auto& c : cases) {
        const auto& block = t.Rows(c.name, c.rows);
        for (float mirror : {1.0f, -1.0f})
            for (float speed : {10.0f, 15.0f})
                EXPECT_EQ(IsBlockPassable(block, t.world, mirror, speed), c.passable)
                    << c.name << " mirror " << mirror << " speed " << speed;
    }
}

TEST(Passability, NamesTheEntryLaneWithoutAWayAndFollowsTheMirror) {
    PassWorld t;
    // Leaving the left lane takes longer than the short run-up to a wall in it.
    const auto& block = t.Rows("left_trap", {{1.5f, "W.."}});
    PassabilityFailure failure;
    EXPECT_FALSE(IsBlockPassable(block, t.world, 1, 10, {}, &failure));
    EXPECT_EQ(failure.entryLane, -1);
    EXPECT_FALSE(IsBlockPassable(block, t.world, -1, 10, {}, &failure));
    EXPECT_EQ(failure.entryLane, 1);
}

TEST(Passability, SpeedDecidesTightSequences) {
    PassWorld t;
    // A hurdle and a beam close behind it in the only open lane: at base speed the jump lands in
    // time to slide; at 1.5 times the speed the jump carries the runner into the beam.
    const auto& block = t.Rows("speed_sensitive", {{10, "WLW"}, {13.8f, "WHW"}});
    EXPECT_TRUE(IsBlockPassable(block, t.world, 1, 10));
    EXPECT_FALSE(IsBlockPassable(block, t.world, 1, 15));
}

TEST(Passability, UsesTheLargestModelOfASize) {
    PassWorld t;
    const auto& block = t.Rows("tall_hurdle", {{15, "LLL"}});
    ASSERT_TRUE(IsBlockPassable(block, t.world, 1, 10));
    // Any model of the size may be drawn, so one model too tall to jump makes the row impassable.
    t.models.push_back(ModelAsset{"test#tall_low", {}, {1.6f, 2.2f, 0.8f}, {0, 1.1f, 0}});
    t.world.availableObstacles.Find(&t.low)->push_back(&t.models.back());
    EXPECT_FALSE(IsBlockPassable(block, t.world, 1, 10));
}

TEST(Passability, ReactionTimeBetweenMovesDecidesCloseSequences) {
    PassWorld t;
    struct Case {
        const char* name;
        std::vector<std::pair<float, std::string>> rows;
        float reaction;
        bool passable;
    };
    const std::vector<Case> cases = {
        // Two hurdles in the only open lane: the second jump has to follow the first landing.
        {"hop_hop_instant", {{10, "WLW"}, {21, "WLW"}}, 0.0f, true},
        {"hop_hop_quick", {{10, "WLW"}, {21, "WLW"}}, 0.2f, true},
        {"hop_hop_slow", {{10, "WLW"}, {21, "WLW"}}, 0.8f, false},
        // A slide under a bar, then a hurdle: the jump must wait for the slide and the reaction.
        {"duck_hop_quick", {{10, "HHH"}, {20, "LLL"}}, 0.4f, true},
        {"duck_hop_slow", {{10, "HHH"}, {20, "LLL"}}, 0.7f, false},
        // Far apart, even a slow player gets through.
        {"duck_hop_spaced_slow", {{10, "HHH"}, {28, "LLL"}}, 0.7f, true},
    };
    for (const auto& c : cases) {
        const auto& block = t.Rows(c.name, c.rows);
        RunnerEnvelope runner;
        runner.reactionTime = c.reaction;
        EXPECT_EQ(IsBlockPassable(block, t.world, 1, 10, runner), c.passable) << c.name;
    }
}
