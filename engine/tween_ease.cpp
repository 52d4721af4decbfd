/*
 * Turns linear progress into eased progress, either by a named formula or by a curve of keys.
 * EaseValue pins the two ends and picks a formula for what lies between, leaning on the power and
 * bounce helpers. EaseCurve sorts its keys by time on construction, which the binary search in
 * Evaluate relies on, and joins neighbouring keys with cubic Hermite pieces.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/tween.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas that meet at height 1; each branch moves t to the centre of its arc and adds the
// height of that low point. For t = 0.5 the second arc applies: t becomes about -0.0455, giving
// 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPower(float t, int n) {
    return Power(t, n);
}
float OutPower(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
float InOutPower(float t, int n) {
    // The factors make both halves meet at 0.5: for n = 2 and t = 0.5, 2 * 0.25 on the left and 1
    // - 1 / 2 on the right.
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

// Only the Back eases use overshoot. Back and Elastic results may leave 0..1 between the ends, so
// callers must not assume a bounded value. The negated test below also sends NaN to 0.
float EaseValue(Ease ease, float t, float overshoot) {
    // Exact ends whatever the curve's rounding, so a finished tween lands on its target.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float c1 = overshoot;
    const float c3 = c1 + 1.0f;
    const float c2 = c1 * 1.525f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            // The formula alone gives about 0.001 at t = 0; the early return above supplies the
            // exact zero.
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // Since c3 - c1 is 1, the curve still ends at 1. With overshoot 1 and t = 0.25 it
            // gives 0.03125 - 0.0625, a dip below the start.
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1.0f + c3 * Power(t - 1.0f, 3) + c1 * Power(t - 1.0f, 2);
        case Ease::InOutBack:
            return t < 0.5f
                       ? (Power(2.0f * t, 2) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                       : (Power(2.0f * t - 2.0f, 2) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
        case Ease::InElastic: {
            constexpr float c4 = 2.0f * kPi / 3.0f;
            // The sine repeats every 0.3 of t, and the 10.75 offset puts t = 1 on a peak, so the
            // swing grows into exactly the target.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
        }
        case Ease::OutElastic: {
            constexpr float c4 = 2.0f * kPi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        }
        case Ease::InOutElastic: {
            constexpr float c5 = 2.0f * kPi / 4.5f;
            // At t = 0.5 this sine is -1, which makes both branches below give 0.5 and join
            // without a jump.
            const float s = std::sin((20.0f * t - 11.125f) * c5);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half plays a full bounce at double speed and half height: t = 0.25 gives (1 -
            // 0.7656) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the listed eases, which then plays as linear.
    return t;
}

// The stable sort keeps keys of equal time in the order given, so two keys at one time form a step
// from the first value to the second.
EaseCurve::EaseCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

// Giving both ends of a segment its own slope makes the Hermite piece a straight line. Points (0,
// 0) and (2, 4) get slope 2, and Evaluate(1) returns 0.5 + 2 - 0.5 = 2.
EaseCurve EaseCurve::Linear(const std::vector<Vec2>& points) {
    std::vector<Vec2> sorted = points;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x; });
    std::vector<CurveKey> keys(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        keys[i].time = sorted[i].x;
        keys[i].value = sorted[i].y;
        if (i > 0) {
            const float dt = sorted[i].x - sorted[i - 1].x;
            // Points at the same x would divide by zero; they get a flat tangent.
            const float slope = dt > 0 ? (sorted[i].y - sorted[i - 1].y) / dt : 0.0f;
            keys[i].inTangent = slope;
            keys[i - 1].outTangent = slope;
        }
    }
    return EaseCurve(std::move(keys));
}

float EaseCurve::Evaluate(float t) const {
    // A curve without keys leaves progress unchanged.
    if (keys_.empty()) return t;
    // Times outside the keys hold the end values. These two returns also guarantee a key on either
    // side of t for the search below.
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // First key after t; keys are few, and a binary search keeps long curves cheap too.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float v, const CurveKey& k) { return v < k.time; });
    const CurveKey& b = *it;
    const CurveKey& a = *(it - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs 0..1, hence the factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
