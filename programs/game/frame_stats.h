#pragma once
// Frame figures of a windowed run: the work of each frame (its own cost, without the pacing
// sleep), the interval from one frame's start to the next, and heap allocations per frame. Kept as
// fixed histograms so that recording a frame never allocates, however long the run.
#include <array>
#include <cstdint>

#include "platform/backend.h"
#include "platform/json.h"

/// Counts of values in fixed-width bins from 0; values past the last bin count in it.
template <int Bins>
class FixedHistogram {
public:
    explicit FixedHistogram(double binWidth) : width_(binWidth) {}
    void Add(double value);
    int64_t count() const { return count_; }
    double max() const { return max_; }
    double mean() const { return count_ ? sum_ / static_cast<double>(count_) : 0.0; }
    /// The nearest-rank quantile q in [0, 1], as the lower edge of its bin; 0 when empty.
    double Quantile(double q) const;

private:
    double width_;
    std::array<int32_t, Bins> bins_{};
    int64_t count_ = 0;
    double sum_ = 0, max_ = 0;
};

class FrameStats {
public:
    /// The slowest frame work that still holds 60 frames a second.
    static constexpr double kFrameBudgetMs = 16.7;

    void Add(const engine::FrameTiming& timing, int64_t allocations);
    int64_t count() const { return work_.count(); }
    /// count, medianMs, p99Ms, maxMs, over16_7, interval figures, pacedFrames, allocations.
    engine::Json ToJson() const;

private:
    FixedHistogram<25000> work_{0.01};      // milliseconds to 0.01, up to 250
    FixedHistogram<25000> interval_{0.01};  // milliseconds to 0.01, up to 250
    FixedHistogram<4096> allocations_{1.0};
    int64_t overBudget_ = 0;
    int64_t paced_ = 0;
};
