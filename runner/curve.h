#pragma once
// An authored curve: keys (time, value) joined by straight lines, flat before the first key and
// after the last. An empty curve reads 0.
#include <vector>

struct CurveKey {
    float time = 0;
    float value = 0;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> k);

    /// Keys sorted by time.
    const std::vector<CurveKey>& keys() const { return keys_; }
    float Evaluate(float t) const;

    static Curve Constant(float value) { return Curve({{0, value}}); }
    static Curve Linear01() { return Curve({{0, 0}, {1, 1}}); }

private:
    std::vector<CurveKey> keys_;
};
