#pragma once
// The run scene's look: the environment manager that puts up each world's look as it becomes the
// current world, and the themed scenery that travels along the track.
#include "platform/scene.h"

class LevelEnviornmentManager;
class LevelManager;

/// Builds both; `camera` is the node the track's bend grows from.
LevelEnviornmentManager* BuildRunEnvironment(engine::Scene& scene, engine::Transform* runner,
                                             engine::Transform* camera, LevelManager* levels);
