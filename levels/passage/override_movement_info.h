#pragma once
// The shared record of the slide that carries the runner into a world: the slide that registered
// itself last, and what the slide's end needs when there is none (a missing slide must never
// leave the game camera hidden).
#include "foundation/game_event.h"
#include "levels/passage/scene_object_tracker.h"

class BranchingSegement;

struct OverrideMovement_Info_SO {
    /// The slide registered last; null once it goes.
    BranchingSegement* Phase3Sequence = nullptr;
    SceneObjectTracker* player = nullptr;
    SceneObjectTracker* camera = nullptr;
    GameEvent* endTransition = nullptr;

    /// Plays the registered slide; without one, logs it and runs the slide's end step at once.
    void StartPhase3Sequence();
};
