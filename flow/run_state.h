#pragma once
// What the run is doing: set by the run's flow controller and the run scene, read by the scene's
// controls and the tester's report.
#include <cstdint>

enum class RunState : uint8_t { None, Running, Paused, Ended };

RunState CurrentRunState();
void SetRunState(RunState state);

/// "none", "running", "paused" or "ended" (the report's text).
const char* RunStateName(RunState state);
/// The current state's text.
const char* RunStateName();
