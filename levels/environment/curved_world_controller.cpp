/*
 * Bends the world in an endless chain of swings: StartCurve draws the next target and timing and
 * starts the Swing task, which calls StartCurve again when it ends. LateUpdate keeps the bend's
 * pivot on the given node.
 */
#include "levels/environment/curved_world_controller.h"

#include <algorithm>

#include "platform/time.h"

engine::WorldBend& CurvedWorld_TrevikController::Bend() const {
    return bend ? *bend : engine::RenderSettings::environment().bend;
}

float CurvedWorld_TrevikController::CurrentAmount() const {
    return Bend().amount;
}

void CurvedWorld_TrevikController::StartCurve() {
    const CurvedWorldValues::Swing next = curveValues_X.GetRandomValue(desiredCurveX);
    desiredCurveX = next.target;
    desiredDurationX = next.duration;
    desiredDelayX = next.delay;
    desiredEaseX = next.ease;
    if (swing_) tasks().Stop(swing_);
    swing_ = tasks().Start(Swing());
}

engine::Task CurvedWorld_TrevikController::Swing() {
    if (desiredDelayX > 0) co_await engine::WaitSeconds(desiredDelayX);
    // Read after the pause, so the swing sets out from the amount in force then.
    const float from = Bend().amount;
    // Every swing takes at least one frame, so one of no pause and no time cannot restart within
    // the frame it began in.
    float elapsed = 0;
    do {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        const float t = desiredDurationX > 0 ? std::min(elapsed / desiredDurationX, 1.0f) : 1.0f;
        Bend().amount = from + (desiredCurveX - from) * engine::EaseValue(desiredEaseX, t);
    } while (elapsed < desiredDurationX);
    // Clears the handle first, or StartCurve would stop the very task that is calling it.
    swing_ = {};
    StartCurve();
}

void CurvedWorld_TrevikController::LateUpdate() {
    if (pivot) Bend().pivot = pivot->position();
}

void CurvedWorld_TrevikController::OnDestroy() {
    Bend().amount = 0;
}
