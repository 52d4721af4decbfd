#pragma once
// The window's figures for --report: frame times after the start-up scene (whose loading and
// frame-rate test are not play), the run's wall time and the process's peak resident memory.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/json.h"
#include "programs/game/frame_stats.h"

class FrameReport {
public:
    FrameReport();
    /// After each frame: records it unless the start-up scene is the active one.
    void AfterFrame(const engine::FrameTiming& timing);
    /// {"frames": {...}, "wallSeconds": ..., "peakRssMb": ...}; frames only when they were measured.
    engine::Json ToJson() const;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::unique_ptr<FrameStats> stats_ = std::make_unique<FrameStats>();  // large: not on the stack
    std::string startupScene_;
    int64_t allocationsBefore_ = 0;
    int64_t startupFrames_ = 0;
};

/// The process's peak resident set size so far, in megabytes.
double PeakResidentMegabytes();
