/*
 * Matches a placed obstacle to a set piece by its model name and attaches it with the shared sound
 * event and flying value; a separate call puts the activating sensor on the runner.
 */
#include "app/scenes/run_obstacles.h"

#include "foundation/shared_assets.h"
#include "levels/model_asset.h"
#include "run_objects/obstacles/interactable_activator.h"
#include "run_objects/obstacles/obstacle_set_piece_content.h"
#include "run_objects/obstacles/obstacle_set_pieces.h"

void DressObstacle(engine::GameObject* placed, const LevelSegment::ParsedObject& object) {
    if (!object.obstacle || !object.assetReference) return;
    // Models are named "<file>#<model>"; set pieces are authored per model.
    const std::string& path = object.assetReference->path;
    // Searches from the end: "rocks#tall" gives "tall", and a path without '#' is used whole.
    const auto hash = path.rfind('#');
    const std::string model = hash == std::string::npos ? path : path.substr(hash + 1);
    // A model without a set piece gives null and the obstacle stays as placed.
    if (const ObstacleSetPiece* piece = ObstacleSetPieceContent::Shared().ForModel(model))
        AttachObstacleSetPiece(placed, *piece,
                               {&SharedAssets::Event(SharedNames::ObjectFallingCharacterSound),
                                &SharedAssets::Float(SharedNames::PowerUpUsage_flying)});
}

void AddObstacleSensor(engine::GameObject* runner) {
    runner->AddComponent<Player_InteractableActivator>();
}
