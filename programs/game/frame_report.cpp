/*
 * Turns each frame's timing into the figures of the run report. AfterFrame takes the allocation
 * difference on every call, then drops unmeasured frames, counts start-up frames apart and passes
 * the rest to the frame statistics. ToJson reads those totals together with wall time and peak
 * memory and changes nothing.
 */
#include "programs/game/frame_report.h"

#include <sys/resource.h>

#include <cmath>

#include "app/game_scenes.h"
#include "platform/scene.h"
#include "programs/game/allocation_counter.h"

FrameReport::FrameReport()
    : startupScene_(StaticSceneManager::GetSceneName(GameScenes::InitialScene)),
      allocationsBefore_(AllocationCount()) {}

void FrameReport::AfterFrame(const engine::FrameTiming& timing) {
    const int64_t now = AllocationCount();
    const int64_t allocations = now - allocationsBefore_;
    // Moved on even for frames that are not recorded; otherwise the first recorded frame would be
    // charged with everything the start-up scene allocated.
    allocationsBefore_ = now;
    if (!timing.measured) return;
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active && active->name() == startupScene_) {
        ++startupFrames_;
        return;
    }
    stats_->Add(timing, allocations);
}

engine::Json FrameReport::ToJson() const {
    engine::Json j;
    if (stats_->count() > 0 || startupFrames_ > 0) {
        j["frames"] = stats_->ToJson();
        j["frames"]["startupFrames"] = startupFrames_;
        if (AllocationCount() < 0) {  // not counted in this build
            // Both readings are -1 in such a build, so every recorded difference is 0; null keeps
            // that from reading as frames without allocations.
            for (const char* key : {"allocationsMedian", "allocationsMean", "allocationsMax"})
                j["frames"][key] = nullptr;
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    j["wallSeconds"] = std::round(wall * 100.0) / 100.0;
    j["peakRssMb"] = std::round(PeakResidentMegabytes() * 10.0) / 10.0;
    return j;
}

double PeakResidentMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux gives kilobytes
}
