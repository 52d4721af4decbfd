#pragma once
// Transitions: one animated property of one interface element, played when its view opens
// (forward) or, for out-transitions, when it closes. The view's transition manager plays them.
#include <functional>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace Trevik::UI {

class UITransitionBase : public engine::Component {
public:
    /// Plays when the view closes; otherwise when it opens.
    bool outTransition = false;
    float duration = 0.3f;
    float delay = 0;
    engine::Ease easeType = engine::Ease::Linear;
    /// The back curves' constant (the move transition uses it).
    float overShoot = 1;
    /// On real time: menus keep moving while the game is paused.
    bool unscaledUpdate = true;
    /// Also plays forward when the element starts.
    bool transitionOnStart = false;
    /// Told once when the tween completes, then forgotten.
    std::function<void()> OnTransitionFinished;

    void Start() override;
    virtual void Transition(bool forward) = 0;
    /// The running tween (an empty handle when idle).
    engine::Tween tween() const { return tween_; }

protected:
    /// The common settings (duration, ease, time, completion) on a new tween of this transition.
    engine::Tween Setup(engine::Tween t, const void* target, bool withDelay);
    void TransitionFinished();
    engine::Tween tween_;
};

class UITransition_Alpha : public UITransitionBase {
public:
    float startAlpha = 0;
    float endAlpha = 1;
    engine::UiElement* canvasGroup = nullptr;
    bool dontReset = false;
    void Transition(bool forward) override;
};

class UITransition_Color : public UITransitionBase {
public:
    engine::Color startPos{1, 1, 1, 1};
    engine::Color endPos{1, 1, 1, 1};
    engine::UiElement* image = nullptr;
    void Transition(bool forward) override;
};

/// Moves the element's anchored position (its rect's corner within its parent).
class UITransition_Move : public UITransitionBase {
public:
    engine::Vec2 startPos{0, 0};
    engine::Vec2 endPos{0, 0};
    engine::UiElement* target = nullptr;
    bool dontReset = false;
    void Transition(bool forward) override;
    /// The element's current place becomes the start.
    void SetStartPostion();
};

/// Sets the start rotation and turns to the end one, without delay (on the element's transform).
class UITransition_Rotation : public UITransitionBase {
public:
    engine::Vec3 startRotation{0.0f};
    engine::Vec3 endRotation{0.0f};
    void Transition(bool forward) override;
};

class UITransition_Scale : public UITransitionBase {
public:
    engine::Vec2 startScale{0, 0};
    engine::Vec2 endScale{1, 1};
    engine::UiElement* target = nullptr;
    void Transition(bool forward) override;
};

}  // namespace Trevik::UI
