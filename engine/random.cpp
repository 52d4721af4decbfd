#include "platform/random.h"

#include <random>

namespace engine {
namespace {
struct RandomState {
    uint64_t seed = 12345;
    std::mt19937_64 gen{12345};
};
RandomState& State() {
    static RandomState s;
    return s;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    State().seed = seed;
    State().gen.seed(seed);
}
uint64_t Random::seed() {
    return State().seed;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Own mapping rather than std::uniform_int_distribution, whose output differs between
    // standard libraries; runs must replay identically everywhere.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r;
    do {
        r = State().gen();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    const uint64_t bits = State().gen() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
