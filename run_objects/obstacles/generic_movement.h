#pragma once
// A decorative loop: each time the object is shown it glides from where it is to EndPos, jumps
// back to startPos and goes again, endlessly (a bobbing sign, a drifting cloud).
#include "platform/scene.h"
#include "platform/tween.h"

class GenericMovement : public engine::Component {
public:
    engine::Transform* startPos = nullptr;
    engine::Transform* EndPos = nullptr;
    float duration = 1.0f;
    bool ignoreTimeScale = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void MoveOnce();
    engine::Tween tween_;
};
