#pragma once
// A stand-in runner: a coloured capsule that runs forward at the shared runner speed once the run
// starts. The debug key H causes a hard hit so the lives rule can be played.
#include "foundation/game_event.h"
#include "foundation/shared_variables.h"
#include "platform/scene.h"

class PlaceholderRunner : public engine::Component {
public:
    FloatVariable* runnerSpeed = nullptr;
    GameEvent* hardHit = nullptr;
    bool running = false;

    void StartRunning() { running = true; }
    void StopRunning() { running = false; }
    void FixedUpdate() override;
    void Update() override;
};
