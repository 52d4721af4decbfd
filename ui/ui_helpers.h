#pragma once
// Small interface helpers: placing an element over a point of the 3D world, the pulsing hover of
// a button, the safe-area filter, and colour and rotation tweens that start with their element.
#include <string>

#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace Trevik::UI {

/// A plain element made as a new child of `parent`: a rectangle of `color` with rounded corners,
/// drawn at `order`.
engine::UiElement* NewElement(engine::GameObject* parent, const std::string& name, engine::UiRect rect,
                              engine::Color color, float corner, int order);

/// The interface position (from the canvas centre, in interface pixels, y down) at which `world`
/// appears through `camera`, on a canvas of `canvasSize`.
engine::Vec2 GetWorldToScreenPoint(const engine::Camera& camera, engine::Vec2 canvasSize,
                                   const engine::Vec3& world);

/// A button that breathes: 1.05 and 0.95 in turns, 0.3 s each.
class UI_ButtonTween_Hover : public engine::Component {
public:
    engine::UiElement* button = nullptr;
    void Awake() override;
    void Update() override;
    /// Breathes until EndHover.
    void StartManuelHover();
    /// Breathes until the first frame with no finger on the screen (when the button can be pressed).
    void StartHover();
    void EndHover();
    bool hovering() const { return loop_.IsActive(); }

private:
    engine::Tween loop_;
    bool untilRelease_ = false;
};

/// Keeps an element inside the device's safe area (the part of the screen no notch or rounded
/// corner covers), divided by the element's range factors.
class ScreenSafeFilter : public engine::Component {
public:
    engine::Vec2 anchorMinRange{1, 1};
    engine::Vec2 anchorMaxRange{1, 1};
    void Update() override;
    /// The safe area in interface pixels; the whole screen unless the platform says otherwise.
    static engine::UiRect& SafeArea();
};

/// Lerps an element's colour from `from` to `to` after `delay`, then back and forth with pingPong.
class UIHelper_Generic_TweenColor : public engine::Component {
public:
    engine::UiElement* image = nullptr;
    engine::Color from{1, 1, 1, 1};
    engine::Color to{1, 1, 1, 1};
    float duration = 1;
    float delay = 0;
    bool pingPong = false;
    bool unscaled = false;
    bool startOnEnable = true;
    void OnEnable() override;
    void OnDisable() override;
    void StartTween();

private:
    engine::Tween tween_;
};

/// Turns an element about `direction` by `speed` degrees a second of game time while it is active.
class UiHelper_Generic_Rotation : public engine::Component {
public:
    engine::Vec3 direction{0, 0, 1};
    float speed = 90;
    bool startOnEnable = true;
    void OnEnable() override;
    void Update() override;
    void StartTween() { running_ = true; }

private:
    bool running_ = false;
};

}  // namespace Trevik::UI
