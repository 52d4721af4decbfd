/*
 * Each accessor returns one static object built on first use; the slide record starts with both
 * trackers wired and no slide registered.
 */
#include "levels/passage/passage_records.h"

namespace passage_records {
SceneObjectTracker& Player() {
    static SceneObjectTracker tracker;
    return tracker;
}
SceneObjectTracker& Camera() {
    static SceneObjectTracker tracker;
    return tracker;
}
OverrideMovement_Info_SO& OverrideMovementInfo() {
    static OverrideMovement_Info_SO info{nullptr, &Player(), &Camera(), nullptr};
    return info;
}
}  // namespace passage_records
