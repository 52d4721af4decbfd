/*
 * Gives the interface its small shared tools: creating elements, projecting world points onto the
 * canvas, and components that animate or fit the element they sit on. The hover and colour
 * components hold a tween handle, which they use to stop the running tween. The rotation and
 * safe-area components do their work anew in each Update.
 */
#include "ui/ui_helpers.h"

#include <cmath>

#include "platform/input.h"
#include "platform/time.h"

namespace Trevik::UI {

engine::UiElement* NewElement(engine::GameObject* parent, const std::string& name, engine::UiRect rect,
                              engine::Color color, float corner, int order) {
    auto* obj = parent->CreateChild(name);
    auto* e = obj->AddComponent<engine::UiElement>();
    e->rect = rect;
    e->color = color;
    e->cornerRadius = corner;
    e->sortOrder = order;
    return e;
}

engine::Vec2 GetWorldToScreenPoint(const engine::Camera& camera, engine::Vec2 canvasSize,
                                   const engine::Vec3& world) {
    const engine::Transform* t = camera.transform();
    const engine::Vec3 d = world - t->position();
    const float depth = glm::dot(d, t->forward());
    // A point beside or behind the camera has no usable projection, and dividing by its depth
    // would blow up or mirror it; it gets the canvas centre.
    if (depth <= 1e-5f) return {0, 0};
    // Half the view's height at depth 1. With a field of view of 90 degrees this is 1, so a point
    // 10 ahead and 10 up has ndcY 1 and lands half a canvas above the centre, at negative y.
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float aspect = canvasSize.y > 0 ? canvasSize.x / canvasSize.y : 1.0f;
    const float ndcX = glm::dot(d, t->right()) / (depth * tanHalf * aspect);
    const float ndcY = glm::dot(d, t->up()) / (depth * tanHalf);
    // Pixels from the canvas's corner, less half the canvas: a position from its centre.
    return {ndcX * 0.5f * canvasSize.x, -ndcY * 0.5f * canvasSize.y};
}

void UI_ButtonTween_Hover::Awake() {
    if (!button) button = GetComponent<engine::UiElement>();
}

void UI_ButtonTween_Hover::StartManuelHover() {
    // A loop already running is left alone, so a repeated call does not restart it or stack a
    // second one.
    if (!button || loop_.IsActive()) return;
    engine::UiElement* e = button;
    auto grow = engine::Tweens::To([e] { return e->scale; }, [e](engine::Vec2 s) { e->scale = s; },
                                   engine::Vec2(1.05f), 0.3f);
    auto shrink = engine::Tweens::To([e] { return e->scale; }, [e](engine::Vec2 s) { e->scale = s; },
                                     engine::Vec2(0.95f), 0.3f);
    loop_ = engine::Tweens::NewSequence().Append(grow).Append(shrink);
    loop_.SetLoops(-1).SetTarget(e).SetLink(engine::Ref<engine::Component>(this));
}

void UI_ButtonTween_Hover::StartHover() {
    // A missing button passes this test but is stopped in StartManuelHover.
    if (button && !button->interactable) return;
    StartManuelHover();
    // Also turns a hover begun with StartManuelHover into one that ends on release.
    untilRelease_ = true;
}

void UI_ButtonTween_Hover::Update() {
    if (untilRelease_ && engine::Input::touchCount() == 0) EndHover();
}

void UI_ButtonTween_Hover::EndHover() {
    untilRelease_ = false;
    loop_.Kill();
    loop_ = {};
    // The loop can be stopped at any size between 0.95 and 1.05, so the normal scale is put back.
    if (button) button->scale = engine::Vec2(1.0f);
}

engine::UiRect& ScreenSafeFilter::SafeArea() {
    static engine::UiRect area{0, 0, engine::kUiWidth, engine::kUiHeight};
    return area;
}

void ScreenSafeFilter::Update() {
    auto* e = GetComponent<engine::UiElement>();
    if (!e) return;
    const engine::UiRect& safe = SafeArea();
    const engine::Vec2 screen(engine::kUiWidth, engine::kUiHeight);
    // The safe corner as a share of the screen, divided by the range factor, which must not be
    // zero. A safe area starting a tenth of the way down gives 0.1 with factor 1 and 0.2 with
    // factor 0.5.
    const engine::Vec2 anchorMin = engine::Vec2(safe.x, safe.y) / screen / anchorMinRange;
    const engine::Vec2 anchorMax = engine::Vec2(safe.x + safe.w, safe.y + safe.h) / screen / anchorMaxRange;
    e->rect = {anchorMin.x * screen.x, anchorMin.y * screen.y, (anchorMax.x - anchorMin.x) * screen.x,
               (anchorMax.y - anchorMin.y) * screen.y};
}

void UIHelper_Generic_TweenColor::OnEnable() {
    if (startOnEnable) StartTween();
}

void UIHelper_Generic_TweenColor::OnDisable() {
    // Keeps a delayed or endless tween from colouring the image while the component is disabled.
    tween_.Kill();
}

void UIHelper_Generic_TweenColor::StartTween() {
    if (!image) image = GetComponent<engine::UiElement>();
    if (!image) return;
    tween_.Kill();
    // Set before the tween is made, so the image already shows the starting colour during the
    // delay.
    image->color = from;
    tween_ = engine::Tweens::ToColor(image->color, to, duration)
                 .SetEase(engine::Ease::Linear)
                 .SetDelay(delay)
                 .SetUpdate(unscaled)
                 .SetTarget(image)
                 .SetLink(engine::Ref<engine::Component>(this));
    if (pingPong) tween_.SetLoops(-1, engine::LoopType::Yoyo);
}

void UiHelper_Generic_Rotation::OnEnable() {
    if (startOnEnable) running_ = true;
}

void UiHelper_Generic_Rotation::Update() {
    if (!running_) return;
    // At speed 90, a frame of 0.02 s turns the element by 1.8 degrees.
    const float degrees = speed * engine::Time::deltaTime();
    if (degrees == 0) return;
    engine::Transform* t = transform();
    // Multiplied from the left, the turn is about an axis of the parent's space, not one that
    // turns along with the element. The direction must not be zero, as it is normalized.
    t->setLocalRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(direction)) *
                        t->localRotation());
}

}  // namespace Trevik::UI
