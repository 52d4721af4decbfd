#pragma once
// Turns SDL events into the engine's input events: the mouse and one finger become touches in
// interface coordinates, a few keys map to Key values, and window events to quit and focus.
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/input.h"

namespace engine::desktop {

/// Engine key for an SDL key code, Key::None for keys the game does not use.
Key MapKey(SDL_Keycode code);

class InputMapper {
public:
    /// Appends the engine events for `e` (none for most). Window size in SDL window coordinates.
    void Translate(const SDL_Event& e, int windowWidth, int windowHeight, std::vector<InputEvent>& out);

private:
    bool mouseDown_ = false;
    std::optional<SDL_FingerID> finger_;  // the one finger followed as a touch
    Vec2 lastTouch_{0.0f};
};

}  // namespace engine::desktop
