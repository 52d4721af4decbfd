#include "runner/swipe_input_handler.h"

#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace Trevik::Input::Swipe {

void SwipeInputHandler::Update() {
    timer += engine::Time::unscaledDeltaTime();
    DetectTouches();
    DetectKeys();
}

float SwipeInputHandler::MinSwipeSquaredThisFrame() {
    // The threshold is a finger speed: so far in 1/60 s of real time. A frame of another length
    // scales it, so the same swipe counts at 120 Hz, and on a slow frame, as it does at 60 Hz.
    const float dt = engine::Time::unscaledDeltaTime();
    const float frames = dt > 0 ? dt * kReferenceFrameRate : 1.0f;
    return minSwipeSquared * frames * frames;
}

void SwipeInputHandler::DetectTouches() {
    const auto& touches = engine::Input::touches();
    const float minSquared = MinSwipeSquaredThisFrame();
    for (const engine::Touch& t : touches) {
        if (t.phase == engine::TouchPhase::Began) {
            lastPositions_[t.fingerId] = t.position;
            onControl_[t.fingerId] = engine::UiSystem::touchOnControl();
            continue;
        }
        auto last = lastPositions_.find(t.fingerId);
        if (last == lastPositions_.end()) {
            // A touch we never saw begin (it began before this component woke).
            lastPositions_[t.fingerId] = t.position;
            onControl_[t.fingerId] = engine::UiSystem::touchOnControl();
            continue;
        }
        // Interface y grows downwards; a swipe up is a movement towards smaller y.
        const engine::Vec2 d{t.position.x - last->second.x, last->second.y - t.position.y};
        last->second = t.position;
        if (onControl_[t.fingerId]) continue;
        if (d.x * d.x + d.y * d.y < minSquared || timer < interval) continue;
        if (d.y * d.y <= d.x * d.x) {
            if (d.x > 0) {
                RaiseIf(_swipeRight);
                timer = 0;
            } else if (d.x < 0) {
                RaiseIf(_swipeLeft);
                timer = 0;
            }
        } else {
            RaiseIf(d.y > 0 ? _swipeUp : _swipeDown);
            timer = 0;
        }
    }
    for (const engine::Touch& t : touches) {
        if (t.phase != engine::TouchPhase::Ended) continue;
        lastPositions_.erase(t.fingerId);
        onControl_.erase(t.fingerId);
        timer = interval;
    }
}

void SwipeInputHandler::DetectKeys() {
    using engine::Key;
    if (engine::Input::GetKeyDown(Key::Left) || engine::Input::GetKeyDown(Key::A)) RaiseIf(_swipeLeft);
    if (engine::Input::GetKeyDown(Key::Right) || engine::Input::GetKeyDown(Key::D)) RaiseIf(_swipeRight);
    if (engine::Input::GetKeyDown(Key::Up) || engine::Input::GetKeyDown(Key::W)) RaiseIf(_swipeUp);
    if (engine::Input::GetKeyDown(Key::Down) || engine::Input::GetKeyDown(Key::S)) RaiseIf(_swipeDown);
}

}  // namespace Trevik::Input::Swipe
