#pragma once
// The shared records of the portal passage, held like authored assets for the life of the
// process: the runner and game camera of the run scene, and the slide to play.
#include "levels/passage/override_movement_info.h"
#include "levels/passage/scene_object_tracker.h"

namespace passage_records {
SceneObjectTracker& Player();
SceneObjectTracker& Camera();
OverrideMovement_Info_SO& OverrideMovementInfo();
}  // namespace passage_records
