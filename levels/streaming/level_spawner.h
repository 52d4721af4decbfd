#pragma once
// A trigger piece that raises its event the first time anything enters it (level spawners start
// the preparation of the next level; portals carry the runner into the next world).
#include "foundation/game_event.h"
#include "platform/physics.h"

class LevelSpawner : public engine::Component {
public:
    explicit LevelSpawner(GameEvent* event = nullptr) : SpawnerHitBySomething(event) {}
    void OnTriggerEnter(engine::Collider&) override;

    GameEvent* SpawnerHitBySomething;
    bool activated = false;
};
