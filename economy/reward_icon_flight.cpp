/*
 * Moves, fades and pulses interface icons with tweens, timed by a coroutine. The flight starts a
 * tween and then waits a fixed time instead of waiting for the tween itself, so the durations and
 * the waits must be changed together. Each tween is linked to the element it changes.
 */
#include "economy/reward_icon_flight.h"

#include <cmath>

#include "platform/random.h"
#include "platform/tween.h"

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

engine::Tween MoveTo(engine::UiElement* icon, engine::Vec2 to, float duration, engine::Ease ease) {
    return engine::Tweens::To(
               [icon] {
                   return engine::Vec2{icon->rect.x, icon->rect.y};
               },
               [icon](engine::Vec2 p) {
                   icon->rect.x = p.x;
                   icon->rect.y = p.y;
               },
               to, duration)
        .SetEase(ease)
        .SetLink(engine::Ref<engine::Component>(icon));
}

engine::Tween FadeTo(engine::UiElement* icon, float alpha, float duration) {
    return engine::Tweens::To([icon] { return icon->alpha; }, [icon](float a) { icon->alpha = a; }, alpha,
                              duration)
        .SetLink(engine::Ref<engine::Component>(icon));
}

}  // namespace

void PulseElement(engine::UiElement* element, float halfDuration) {
    if (!element) return;
    // The rect at the time of the call is the base for the whole pulse. Position is written as
    // well as size, so nothing else should move the element meanwhile.
    const engine::UiRect base = element->rect;
    auto scaleTo = [element, base](float s) {
        element->rect.w = base.w * s;
        element->rect.h = base.h * s;
        // Half the size change is taken off the origin to keep the centre still: a width of 100 at
        // scale 1.2 becomes 120 and x moves 10 to the left.
        element->rect.x = base.x + (base.w - element->rect.w) * 0.5f;
        element->rect.y = base.y + (base.h - element->rect.h) * 0.5f;
    };
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Float(1.0f, 1.2f, halfDuration, scaleTo))
        .Append(engine::Tweens::Float(1.2f, 1.0f, halfDuration, scaleTo))
        .SetLink(engine::Ref<engine::Component>(element));
}

// `icon` must not be null. The settings and the callback are taken by value because they are used
// after the coroutine has been suspended.
engine::Task FlyRewardIcon(engine::UiElement* icon, engine::Vec2 spawn, engine::Vec2 target, float delay,
                           IconFlightSettings settings, std::function<void()> arrived) {
    // The holding point is drawn before the delay so that the draws follow the icons' order.
    const float rx = engine::Random::Range(settings.MinHoldingTargetSize.x, settings.MaxHoldingTargetSize.x);
    const float ry = engine::Random::Range(settings.MinHoldingTargetSize.y, settings.MaxHoldingTargetSize.y);
    const float angle = engine::Random::Range(0.0f, 360.0f) * kDegToRad;
    // A point on an ellipse around the spawn point: with the default bounds, 0 degrees gives an
    // offset of (0, -2) and 90 degrees gives (2, 0).
    const engine::Vec2 holding = spawn + engine::Vec2{rx * std::sin(angle), ry * std::cos(angle)};

    icon->gameObject()->SetActive(false);
    icon->rect.x = spawn.x;
    icon->rect.y = spawn.y;
    co_await engine::WaitSeconds(delay);

    icon->gameObject()->SetActive(true);
    icon->alpha = 0;
    FadeTo(icon, 1, 0.1f);
    MoveTo(icon, holding, 0.2f, engine::Ease::OutCirc);
    co_await engine::WaitSeconds(0.2);
    PulseElement(icon, 0.125f);
    // Covers both 0.125 s halves of the pulse, which also writes x and y and would otherwise
    // compete with the dive.
    co_await engine::WaitSeconds(0.25);
    MoveTo(icon, target, 0.5f, engine::Ease::InExpo);
    // Ends 0.015 s before the dive does, so that the fade-out finishes together with it: 0.485 +
    // 0.015 = 0.5.
    co_await engine::WaitSeconds(0.485);
    FadeTo(icon, 0, 0.015f);
    co_await engine::WaitSeconds(0.015);
    icon->gameObject()->SetActive(false);
    // Reached 0.95 s after the delay at the earliest, with the icon already hidden. A flight
    // stopped before this point does not report an arrival.
    if (arrived) arrived();
}
