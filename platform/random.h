#pragma once
// The one global random generator of the game. Seedable, so that a run with the same seed and the
// same input is the same run.
//  - Range(int a, int b): an integer in [a, b) (b excluded; returns a when b <= a).
//  - Range(float a, float b): a fraction in [a, b] (both ends included).
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t seed();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    /// A fraction in [0, 1].
    static float value();
};

}  // namespace engine
