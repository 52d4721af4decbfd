/*
 * Sorts each frame's work, interval and allocation count into fixed histograms and reads medians
 * and percentiles back from the bins. Means and maxima come from running totals beside the bins,
 * so they keep the exact values.
 */
#include "programs/game/frame_stats.h"

#include <algorithm>
#include <cmath>

template <int Bins>
void FixedHistogram<Bins>::Add(double value) {
    value = std::max(value, 0.0);
    const auto bin = static_cast<int64_t>(value / width_);
    // Only the bin is clamped: with 25000 bins of 0.01, 300 ms lands in bin 24999, while the sum
    // and maximum still take 300.
    ++bins_[static_cast<std::size_t>(std::min<int64_t>(bin, Bins - 1))];
    ++count_;
    sum_ += value;
    max_ = std::max(max_, value);
}

template <int Bins>
double FixedHistogram<Bins>::Quantile(double q) const {
    if (count_ == 0) return 0;
    // Ranks start at 1: the median of 5 values is the 3rd, from ceil(2.5). The lower bound keeps q
    // = 0 from stopping at an empty first bin.
    const auto rank = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(q * static_cast<double>(count_))));
    int64_t seen = 0;
    for (int i = 0; i < Bins; ++i) {
        seen += bins_[static_cast<std::size_t>(i)];
        if (seen >= rank) return std::min(i * width_, max_);
    }
    return max_;
}

namespace {
double Round2(double v) {
    return std::round(v * 100.0) / 100.0;
}
}  // namespace

void FrameStats::Add(const engine::FrameTiming& timing, int64_t allocations) {
    const double workMs = timing.workSeconds * 1000.0;
    work_.Add(workMs);
    interval_.Add(timing.intervalSeconds * 1000.0);
    allocations_.Add(static_cast<double>(allocations));
    // Compares the unrounded time, so 16.704 ms counts as over budget although its bin and the
    // rounded report show 16.7.
    if (workMs > kFrameBudgetMs) ++overBudget_;
    if (timing.paced) ++paced_;
}

engine::Json FrameStats::ToJson() const {
    engine::Json j;
    j["count"] = work_.count();
    j["medianMs"] = Round2(work_.Quantile(0.5));
    j["p99Ms"] = Round2(work_.Quantile(0.99));
    j["maxMs"] = Round2(work_.max());
    j["over16_7"] = overBudget_;
    j["intervalMedianMs"] = Round2(interval_.Quantile(0.5));
    j["intervalP99Ms"] = Round2(interval_.Quantile(0.99));
    j["intervalMaxMs"] = Round2(interval_.max());
    j["pacedFrames"] = paced_;
    j["allocationsMedian"] = static_cast<int64_t>(allocations_.Quantile(0.5));
    j["allocationsMean"] = Round2(allocations_.mean());
    j["allocationsMax"] = static_cast<int64_t>(allocations_.max());
    return j;
}

// Add and Quantile are defined in this file, so a bin count used from another file links only if
// it is instantiated here.
template class FixedHistogram<25000>;
template class FixedHistogram<4096>;
