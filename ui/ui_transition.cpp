/*
 * Plays one property of an element between a start and an end value, forward or back. Each
 * Transition normally puts the property at its first value, makes a tween to the other one and
 * passes it through Setup, which adds the shared settings and the completion callback.
 */
#include "ui/ui_transition.h"

#include <utility>

namespace Trevik::UI {

void UITransitionBase::Start() {
    if (transitionOnStart) Transition(true);
}

engine::Tween UITransitionBase::Setup(engine::Tween t, const void* target, bool withDelay) {
    tween_ = t;
    t.SetTarget(target)
        .SetLink(engine::Ref<engine::Component>(this))
        .SetUpdate(unscaledUpdate)
        .OnComplete([this] { TransitionFinished(); });
    // Only a positive delay on a request that allows one is applied; most transitions pass their
    // forward flag, so playing back begins at once.
    if (withDelay && delay > 0) t.SetDelay(delay);
    return t;
}

void UITransitionBase::TransitionFinished() {
    // The callback is taken out and the member cleared before the call, so a callback that sets a
    // new OnTransitionFinished keeps it. Clearing afterwards would wipe the new one.
    auto finished = std::move(OnTransitionFinished);
    OnTransitionFinished = nullptr;
    if (finished) finished();
}

void UITransition_Alpha::Transition(bool forward) {
    if (!canvasGroup) return;
    engine::UiElement* e = canvasGroup;
    // The first value is written now and not when the tween begins, so it already shows during a
    // delay. With dontReset the fade goes on from the present alpha: from 0.4 forward to 1, still
    // over the full duration.
    if (!dontReset) e->alpha = forward ? startAlpha : endAlpha;
    auto t = engine::Tweens::To([e] { return e->alpha; }, [e](float a) { e->alpha = a; },
                                forward ? endAlpha : startAlpha, duration);
    Setup(t, e, forward).SetEase(easeType);
}

void UITransition_Color::Transition(bool forward) {
    if (!image) return;
    image->color = forward ? startPos : endPos;
    Setup(engine::Tweens::ToColor(image->color, forward ? endPos : startPos, duration), image, forward)
        .SetEase(easeType);
}

void UITransition_Move::Transition(bool forward) {
    if (!target) return;
    engine::UiElement* e = target;
    const engine::Vec2 from = forward ? startPos : endPos;
    // Only the corner is animated; the rect's width and height stay as they are.
    if (!dontReset) {
        e->rect.x = from.x;
        e->rect.y = from.y;
    }
    auto t = engine::Tweens::To([e] { return engine::Vec2(e->rect.x, e->rect.y); },
                                [e](engine::Vec2 p) {
                                    e->rect.x = p.x;
                                    e->rect.y = p.y;
                                },
                                forward ? endPos : startPos, duration);
    // The back curves take this transition's own constant.
    Setup(t, e, forward).SetEase(easeType, overShoot);
}

// Called right before a forward transition, this makes the reset there write back the same
// position, so the element sets off from where it is without a jump.
void UITransition_Move::SetStartPostion() {
    if (target) startPos = {target->rect.x, target->rect.y};
}

void UITransition_Rotation::Transition(bool forward) {
    engine::Transform* tr = transform();
    tr->setLocalEulerAngles(forward ? startRotation : endRotation);
    Setup(engine::Tweens::LocalRotate(tr, forward ? endRotation : startRotation, duration), tr, false)
        .SetEase(easeType);
}

void UITransition_Scale::Transition(bool forward) {
    if (!target) return;
    engine::UiElement* e = target;
    e->scale = forward ? startScale : endScale;
    auto t = engine::Tweens::To([e] { return e->scale; }, [e](engine::Vec2 s) { e->scale = s; },
                                forward ? endScale : startScale, duration);
    Setup(t, e, forward).SetEase(easeType);
}

}  // namespace Trevik::UI
