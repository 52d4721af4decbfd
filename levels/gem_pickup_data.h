#pragma once
// The gem table of the game: how many segments lie between the gems of a run, and the bonus gems
// that a run's score earns on the game-over screen. The gaps are walked in one place,
// NextGemAtSegment (levels/scaler/gem_walk.h), for the level scaler and the level tool alike.
#include <cstdint>
#include <vector>

/// One row of the bonus table: a score of at least `scoreRequired` earns `gemAmount` gems.
struct GemMultiplierStats {
    int32_t Level = 0;
    int32_t scoreRequired = 0;
    int32_t gemAmount = 0;
};

struct GemPickupGoogleImporter {
    /// Segment counts between gems; the last one repeats.
    std::vector<int32_t> gemPickupTiers;
    /// By rising `Level` and `scoreRequired`.
    std::vector<GemMultiplierStats> allGemMultiplierStats;
};
