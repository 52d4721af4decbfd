/*
 * Appends the engine events that an SDL event gives rise to, often none, to the caller's list.
 * Pointer positions go from window to interface coordinates through a viewport fitted to the
 * window size passed in, then out as touch down, move and up. The mapper remembers whether the
 * left button is held and which finger it follows, so a move or an up passes only after its own
 * down. Losing focus ends a held touch and clears that state.
 */
#include "backends/desktop/input_mapping.h"

#include "backends/desktop/ui_viewport.h"

namespace engine::desktop {

// SDL key codes follow the keyboard layout, so Key::W is the key that types w, not a fixed place
// on the keyboard. Returning Key::None makes Translate drop the event.
Key MapKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_w:
            return Key::W;
        case SDLK_s:
            return Key::S;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_h:
            return Key::H;
        case SDLK_p:
            return Key::P;
        case SDLK_F1:
            return Key::F1;
        default:
            return Key::None;
    }
}

void InputMapper::Translate(const SDL_Event& e, int windowWidth, int windowHeight,
                            std::vector<InputEvent>& out) {
    const UiViewport view =
        UiViewport::Fit(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    auto at = [&](float x, float y) { return view.ToUi({x, y}); };
    // Touches are sent through here so that lastTouch_ keeps the newest position: the focus-lost
    // case needs it, as a window event carries no pointer position.
    auto push = [&](InputEvent::Kind kind, Vec2 pos) {
        InputEvent ev{kind};
        ev.position = pos;
        lastTouch_ = pos;
        out.push_back(ev);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send emulated mouse events; the finger events already cover them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_)
                break;
            mouseDown_ = true;
            push(InputEvent::Kind::TouchDown,
                 at(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Motion with no button held is hovering and gives no event.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            push(InputEvent::Kind::TouchMove,
                 at(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            push(InputEvent::Kind::TouchUp,
                 at(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL can also make finger events out of the mouse; the mouse cases already cover
            // those.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // SDL gives finger positions as fractions of the window: x = 0.25 in a window 800 wide
            // is 200, which is then converted to interface coordinates.
            const Vec2 pos = at(e.tfinger.x * static_cast<float>(windowWidth),
                                e.tfinger.y * static_cast<float>(windowHeight));
            if (e.type == SDL_FINGERDOWN) {
                if (finger_) break;  // the engine's events carry no finger id: follow the first
                finger_ = e.tfinger.fingerId;
                push(InputEvent::Kind::TouchDown, pos);
            } else if (finger_ == e.tfinger.fingerId) {
                // Once cleared, the next finger to go down is followed. One already resting on the
                // screen is not taken over, because its id never equals an empty finger_.
                if (e.type == SDL_FINGERUP) finger_.reset();
                push(e.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp : InputEvent::Kind::TouchMove, pos);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key down makes SDL repeat the event; dropping the repeats leaves one
            // KeyDown per press.
            if (e.key.repeat) break;
            const Key key = MapKey(e.key.keysym.sym);
            if (key == Key::None) break;
            InputEvent ev{e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp};
            ev.key = key;
            out.push_back(ev);
            break;
        }
        case SDL_QUIT:
            out.push_back(InputEvent{InputEvent::Kind::Quit});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The button or finger may come up elsewhere: end the touch so it is not left held.
                if (mouseDown_ || finger_) push(InputEvent::Kind::TouchUp, lastTouch_);
                // With both cleared, a late move or release from SDL is ignored and cannot send a
                // second TouchUp.
                mouseDown_ = false;
                finger_.reset();
                out.push_back(InputEvent{InputEvent::Kind::FocusLost});
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                out.push_back(InputEvent{InputEvent::Kind::FocusGained});
            }
            break;
        default:
            break;
    }
}

}  // namespace engine::desktop
