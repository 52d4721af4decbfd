#pragma once
// Turns a placed obstacle into an animated set piece: an interactable on its own layer that the
// runner's sensor wakes, the markers of its movement or the animator of its clip, and the trigger
// volume that counts the runner jumping over or sliding under it. Level streaming calls this for each placed
// obstacle whose model has a set piece (ObstacleSetPieceContent::ForModel).
#include <string>

#include "foundation/game_event.h"
#include "foundation/shared_variables.h"
#include "platform/scene.h"
#include "run_objects/obstacles/interactable_base.h"
#include "run_objects/obstacles/obstacle_set_piece.h"

/// The run's assets an animated set piece answers to; either may be missing.
struct SetPieceRunAssets {
    /// Raised for the runner's voice when a prop falls in front of it.
    GameEvent* objectFallingCharacterSound = nullptr;
    /// Above 0 while the runner flies: no reaction then.
    FloatVariable* flyingBooster = nullptr;
};

/// Attaches the named set piece of the game's content; null (logged) for an unknown name or a
/// missing object, and null for a still piece, which only gets its count volume.
InteractableBase* AttachObstacleSetPiece(engine::GameObject* obj, const std::string& setPieceName,
                                         const SetPieceRunAssets& assets = {});
InteractableBase* AttachObstacleSetPiece(engine::GameObject* obj, const ObstacleSetPiece& setPiece,
                                         const SetPieceRunAssets& assets = {});
