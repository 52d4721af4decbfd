/*
 * Moves its object along z at a shared speed while running, and raises the hard-hit event when H
 * is pressed during a run.
 */
#include "app/scenes/placeholder_runner.h"

#include "platform/input.h"
#include "platform/time.h"

void PlaceholderRunner::FixedUpdate() {
    if (!running || !runnerSpeed) return;
    auto p = transform()->position();
    p.z += runnerSpeed->RuntimeValue * engine::Time::fixedDeltaTime();
    transform()->setPosition(p);
}

void PlaceholderRunner::Update() {
    if (running && hardHit && engine::Input::GetKeyDown(engine::Key::H)) hardHit->Raise();
}
