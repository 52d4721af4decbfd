/*
 * Turns the events of one frame into a state that game code can poll. BeginFrame must run once per
 * frame before anything reads input: it clears what lasts a single frame, applies the events in
 * order and reports at most one touch. Finger position, finger state and held keys carry over
 * between frames.
 */
#include "platform/input.h"

#include <array>

namespace engine {
namespace {
// Key values index the arrays directly, so F1 must stay the highest one.
constexpr size_t kKeyCount = static_cast<size_t>(Key::F1) + 1;
struct InputState {
    std::vector<Touch> touches;
    bool fingerDown = false;
    Vec2 fingerPos{0.0f};
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> pressed{};
};
InputState& S() {
    static InputState s;
    return s;
}
}  // namespace

const std::vector<Touch>& Input::touches() {
    return S().touches;
}
bool Input::GetKeyDown(Key k) {
    return S().pressed[static_cast<size_t>(k)];
}
bool Input::GetKey(Key k) {
    return S().held[static_cast<size_t>(k)];
}

void Input::BeginFrame(const std::vector<InputEvent>& events) {
    auto& s = S();
    s.touches.clear();
    // A key pressed and released within one frame still counts as pressed for that frame, though
    // held is already false again.
    s.pressed.fill(false);
    bool began = false, moved = false, ended = false;
    for (const auto& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::TouchDown:
                s.fingerDown = true;
                s.fingerPos = e.position;
                began = true;
                break;
            case InputEvent::Kind::TouchMove:
                // Moves and lifts without a preceding TouchDown are ignored.
                if (s.fingerDown) {
                    s.fingerPos = e.position;
                    moved = true;
                }
                break;
            case InputEvent::Kind::TouchUp:
                if (s.fingerDown) {
                    s.fingerPos = e.position;
                    // Remembered separately because fingerDown is cleared next; without it the
                    // frame of the lift would report no touch.
                    ended = true;
                    s.fingerDown = false;
                }
                break;
            case InputEvent::Kind::KeyDown:
                s.held[static_cast<size_t>(e.key)] = true;
                s.pressed[static_cast<size_t>(e.key)] = true;
                break;
            case InputEvent::Kind::KeyUp:
                s.held[static_cast<size_t>(e.key)] = false;
                break;
            default:
                break;
        }
    }
    // One finger: a touch that began and ended in the same frame is reported as Began then Ended
    // on the next frame would lose it, so report the strongest phase of this frame.
    if (began || moved || ended || s.fingerDown) {
        Touch t;
        t.position = s.fingerPos;
        // Down and up in one frame give a single Ended, so a reader may see Ended without a Began.
        // Down at (10, 10) followed by a move to (12, 10) gives Began at (12, 10).
        if (began && ended) {
            t.phase = TouchPhase::Ended;
        } else if (began) {
            t.phase = TouchPhase::Began;
        } else if (ended) {
            t.phase = TouchPhase::Ended;
        } else if (moved) {
            t.phase = TouchPhase::Moved;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        s.touches.push_back(t);
    }
}

void Input::Reset() {
    // Held keys are forgotten as well: one that is still down reads as up until its next KeyDown.
    S() = InputState{};
}

}  // namespace engine
