#pragma once
// Obstacles on the track come to life: a placed obstacle whose model has a set piece gets it,
// so it falls, rolls, slides in or pops up as the runner comes near.
#include "levels/level_segment.h"
#include "platform/scene.h"

void DressObstacle(engine::GameObject* placed, const LevelSegment::ParsedObject& object);
/// The runner's sensor that wakes set pieces ahead of it.
void AddObstacleSensor(engine::GameObject* runner);
