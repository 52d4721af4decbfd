/*
 * Loops a glide by starting the next tween when the last completes, until disabling or destruction
 * kills it.
 */
#include "run_objects/obstacles/generic_movement.h"

#include <algorithm>

void GenericMovement::OnEnable() {
    MoveOnce();
}

void GenericMovement::MoveOnce() {
    if (!EndPos) return;
    // The floor of 0.01 seconds keeps a zero duration from restarting the loop without pause.
    tween_ = engine::Tweens::Move(transform(), EndPos->position(), std::max(0.01f, duration))
                 .SetEase(engine::Ease::Linear)
                 .SetUpdate(ignoreTimeScale)
                 .OnComplete([this] {
                     if (startPos) transform()->setPosition(startPos->position());
                     MoveOnce();
                 });
}

void GenericMovement::OnDisable() {
    tween_.Kill();
}
void GenericMovement::OnDestroy() {
    tween_.Kill();
}
