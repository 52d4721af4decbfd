#pragma once
// Touches, keys and the platform back key, as the game reads them each frame. Mouse drags arrive
// as touches; scripted input (tests, the autoplay bot) feeds the same queue.
#include <string>
#include <vector>

#include "platform/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};  // interface coordinates (platform/render.h)
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { None, Back, Left, Right, Up, Down, A, D, W, S, Space, H, P, F1 };

/// One raw event from a backend or a script.
struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Quit, FocusLost, FocusGained } kind;
    Vec2 position{0.0f};
    Key key = Key::None;
};

class Input {
public:
    /// Touches of this frame (at most one finger from a mouse).
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    static bool GetKeyDown(Key k);
    static bool GetKey(Key k);

    /// Engine side: feed the events of this frame, then read them through the calls above.
    static void BeginFrame(const std::vector<InputEvent>& events);
    static void Reset();
};

}  // namespace engine
