#pragma once
// The run's world, look and camera for --report: the current world's name, the seasonal theme,
// the track's bend, the fog and the run camera's state and pose.
#include "platform/json.h"

/// Adds "world", "theme", "bend", "fog" and "camera" to `report` (the camera only while a run
/// scene has one; the world is "" before the first).
void AddWorldReport(engine::Json& report);
