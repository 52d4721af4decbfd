#pragma once
// The arithmetic behind the balance displays: the one-second gem ticker and the split of a grant
// over the flying icons.
#include <cstdint>
#include <string>

/// Ticker value after `t` real seconds, counting from `start` to `balance` over one second.
int32_t TickerAmount(int32_t start, int32_t balance, float t);

struct FlightPlan {
    int32_t flights = 0;  // icons that fly
    int32_t step = 0;     // added to the shown number as each icon arrives
};

/// Icons that fly for a grant of `granted` from a pool of `iconCount` (one icon is never used),
/// and the step that moves the shown number from `shown` towards `target` per arrival. The
/// remainder of the split appears when the display snaps to the balance at the end.
FlightPlan PlanFlights(int32_t granted, int32_t iconCount, int32_t shown, int32_t target);

/// A gem amount with thousands separators and no decimals ("12,345").
std::string FormatGemAmount(int32_t amount);
