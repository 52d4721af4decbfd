#pragma once
// Turns a placed obstacle into an animated set piece: an interactable on its own layer that the
// runner's sensor wakes, the markers of its movement, and the trigger volume that counts the
// runner jumping over or sliding under it. Level streaming calls this for each placed obstacle
// whose model has a set piece (ObstacleSetPieceContent::ForModel).
#include <string>

#include "platform/scene.h"
#include "run_objects/interactable_base.h"
#include "run_objects/obstacle_set_piece.h"

/// Raised when the runner passes through a jump or a slide volume.
inline const std::string kObstacleJumpedEvent = "OnObstacleJumped";
inline const std::string kObstacleSlidEvent = "OnObstacleSlid";

/// Attaches the named set piece of the game's content; null (logged) for an unknown name or a
/// missing object.
InteractableBase* AttachObstacleSetPiece(engine::GameObject* obj, const std::string& setPieceName);
InteractableBase* AttachObstacleSetPiece(engine::GameObject* obj, const ObstacleSetPiece& setPiece);
