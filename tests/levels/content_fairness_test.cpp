// The shipped level blocks are fair to the players each tier is meant for: with the runner's real
// jump (high and long, so it ends late) and a moment to react after every move, every block has a
// way through at the base speed and at the top speed a run reaches.
#include <gtest/gtest.h>

#include <string>

#include "levels/level_content.h"
#include "levels/passability_check.h"
#include "levels/runner_envelope.h"
#include "runner/runner_content.h"

namespace {

/// Seconds to react after each move that a tier leaves, at the base speed and at the top speed.
struct Budget {
    const char* tier;
    float atBase;
    float atTop;
};
constexpr Budget kBudgets[] = {
    {"tier_tutorial", 0.6f, 0.45f}, {"tier_gentle", 0.6f, 0.45f},   {"tier_steady", 0.45f, 0.4f},
    {"tier_brisk", 0.3f, 0.3f},     {"tier_demanding", 0.2f, 0.1f},
};

}  // namespace

TEST(ContentFairness, EveryBlockLeavesThePlayersOfItsTierTimeToReactAtEverySpeedOfARun) {
    const LevelContent& content = StaticLevelContent();
    const float top = content.speedUp.maxTimeScale;
    RunnerEnvelope runner = RunnerEnvelopeOf(RunnerContent::Shared(), top);
    ASSERT_GT(runner.jumpDuration, 1.0f) << "a long jump is what makes spacing matter";
    int checked = 0;
    for (const auto& world : content.worlds)
        for (const auto& [tier, blocks] : world.AvailableLevelBlocks()) {
            const Budget* budget = nullptr;
            for (const auto& b : kBudgets)
                if (tier->name == b.tier) budget = &b;
            ASSERT_NE(budget, nullptr) << tier->name << " has no reaction budget";
            for (const LevelBlock* block : blocks)
                for (float mirror : {1.0f, -1.0f})
                    for (auto [factor, reaction] : {std::pair{1.0f, budget->atBase}, {top, budget->atTop}}) {
                        runner.reactionTime = reaction;
                        PassabilityFailure failure;
                        EXPECT_TRUE(IsBlockPassable(*block, world, mirror, runner.baseSpeed * factor, runner,
                                                    &failure))
                            << block->name << " in " << world.name << (mirror < 0 ? " mirrored" : "")
                            << " at speed " << runner.baseSpeed * factor << " with " << reaction
                            << " s to react, entering lane " << failure.entryLane;
                        ++checked;
                    }
        }
    EXPECT_GT(checked, 100);
}
