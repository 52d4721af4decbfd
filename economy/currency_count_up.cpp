/*
 * Works out the numbers that balance displays show, from the arguments alone and with no state
 * between calls.
 */
#include "economy/currency_count_up.h"

#include <algorithm>
#include <cmath>
#include <limits>

int32_t TickerAmount(int32_t start, int32_t balance, float t) {
    const double progress = std::clamp(static_cast<double>(t), 0.0, 1.0);
    // Subtracting as doubles avoids int32 overflow. From 100 to 200 at t = 0.25 this gives 125.
    const double value = start + (static_cast<double>(balance) - start) * progress;
    return static_cast<int32_t>(std::nearbyint(value));  // halves to even
}

FlightPlan PlanFlights(int32_t granted, int32_t iconCount, int32_t shown, int32_t target) {
    FlightPlan plan;
    // With 10 icons a grant of 5 flies 5, while a grant of 100 flies 9 with a step of 100 / 9 =
    // 11, leaving 1 over.
    plan.flights = std::max(0, std::min(granted, iconCount - 1));
    if (plan.flights == 0) return plan;
    const int64_t step = (static_cast<int64_t>(target) - shown) / plan.flights;
    plan.step = static_cast<int32_t>(
        std::clamp<int64_t>(step, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    return plan;
}

std::string FormatGemAmount(int32_t amount) {
    const bool negative = amount < 0;
    // Widened before negating, since the lowest int32 has no positive counterpart.
    std::string digits = std::to_string(negative ? -static_cast<int64_t>(amount) : amount);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}
