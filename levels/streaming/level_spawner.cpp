/*
 * Passes on the first trigger entry as an event and ignores later ones.
 */
#include "levels/streaming/level_spawner.h"

void LevelSpawner::OnTriggerEnter(engine::Collider&) {
    if (activated) return;
    activated = true;
    if (SpawnerHitBySomething) SpawnerHitBySomething->Raise();
}
