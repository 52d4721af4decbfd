/*
 * Checks how SDL events turn into the engine's input events: mouse and finger input become one
 * touch in interface coordinates, and keys, focus loss and quit get events of their own. Translate
 * takes the window size with each event and appends to the output list, or adds nothing for an
 * ignored event. The mapper remembers the touch in progress between calls, so each test feeds one
 * mapper and the order of the events matters.
 */
#include "backends/desktop/input_mapping.h"

#include <gtest/gtest.h>

#include "platform/render.h"

namespace engine::desktop {
namespace {

// SDL_Event is a union, so the position must go into the member that belongs to the type: motion
// for moves, button for presses and releases.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    // SDL sets this flag on the key-down events it repeats while a key is held.
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(InputMapping, MouseDragBecomesTouchesInInterfaceCoordinates) {
    InputMapper m;
    std::vector<InputEvent> out;
    m.Translate(Mouse(SDL_MOUSEMOTION, 10, 10), 90, 160, out);  // hovering is not a touch
    EXPECT_TRUE(out.empty());
    m.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 45, 80), 90, 160, out);
    m.Translate(Mouse(SDL_MOUSEMOTION, 90, 160), 90, 160, out);
    m.Translate(Mouse(SDL_MOUSEBUTTONUP, 0, 0), 90, 160, out);
    m.Translate(Mouse(SDL_MOUSEMOTION, 5, 5), 90, 160, out);
    // Five events give three: the move before the press and the one after the release have no
    // touch to belong to.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, InputEvent::Kind::TouchDown);
    // Pixel 45 of 90 and pixel 80 of 160 are the middle of the window, so the touch lands in the
    // middle of the interface.
    EXPECT_FLOAT_EQ(out[0].position.x, kUiWidth / 2);
    EXPECT_FLOAT_EQ(out[0].position.y, kUiHeight / 2);
    EXPECT_EQ(out[1].kind, InputEvent::Kind::TouchMove);
    EXPECT_FLOAT_EQ(out[1].position.x, kUiWidth);
    EXPECT_FLOAT_EQ(out[1].position.y, kUiHeight);
    EXPECT_EQ(out[2].kind, InputEvent::Kind::TouchUp);
    EXPECT_FLOAT_EQ(out[2].position.x, 0);
}

TEST(InputMapping, WideWindowIsLetterboxed) {
    InputMapper m;
    std::vector<InputEvent> out;
    // 200x160: the interface is 90 wide, centred with 55-pixel bars.
    m.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 55, 160), 200, 160, out);
    ASSERT_EQ(out.size(), 1u);
    // The bars take (200 - 90) / 2 = 55 pixels on each side, so window x 55 is the interface's
    // left edge, 0.
    EXPECT_NEAR(out[0].position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(out[0].position.y, kUiHeight, 1e-3f);
}

TEST(InputMapping, FingerTouchesFollowTheFirstFinger) {
    InputMapper m;
    std::vector<InputEvent> out;
    // SDL gives finger positions as fractions of the window from 0 to 1, not in pixels as for the
    // mouse.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    m.Translate(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), 90, 160, out);
    m.Translate(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), 90, 160, out);  // second finger ignored
    m.Translate(finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), 90, 160, out);
    m.Translate(finger(SDL_FINGERUP, 7, 1.0f, 1.0f), 90, 160, out);
    // Only finger 7's down and up come through. Finger 8's move must not drag the touch that
    // finger 7 holds.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, InputEvent::Kind::TouchDown);
    EXPECT_NEAR(out[0].position.x, kUiWidth * 0.5f, 1e-2f);
    EXPECT_NEAR(out[0].position.y, kUiHeight * 0.25f, 1e-2f);
    EXPECT_EQ(out[1].kind, InputEvent::Kind::TouchUp);

    // Mouse events emulated from the touch screen are not counted twice.
    SDL_Event emulated = Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
    // SDL puts this id on mouse events it makes from touches. Finger 7 is already up here, so the
    // id alone must get the press ignored.
    emulated.button.which = SDL_TOUCH_MOUSEID;
    out.clear();
    m.Translate(emulated, 90, 160, out);
    EXPECT_TRUE(out.empty());
}

TEST(InputMapping, KeysQuitAndFocus) {
    InputMapper m;
    std::vector<InputEvent> out;
    m.Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), 90, 160, out);
    m.Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true), 90, 160, out);  // auto-repeat
    m.Translate(KeyEvent(SDL_KEYUP, SDLK_ESCAPE), 90, 160, out);
    m.Translate(KeyEvent(SDL_KEYDOWN, SDLK_q), 90, 160, out);  // not a game key
    m.Translate(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK), 90, 160, out);
    // Out of five events, the auto-repeat and the q are dropped. Escape and the Android back
    // button both map to Key::Back.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(out[0].key, Key::Back);
    EXPECT_EQ(out[1].kind, InputEvent::Kind::KeyUp);
    EXPECT_EQ(out[2].key, Key::Back);
    EXPECT_EQ(MapKey(SDLK_LEFT), Key::Left);
    EXPECT_EQ(MapKey(SDLK_w), Key::W);
    EXPECT_EQ(MapKey(SDLK_SPACE), Key::Space);
    EXPECT_EQ(MapKey(SDLK_F1), Key::F1);

    // Losing focus mid-drag ends the touch before reporting the focus change.
    out.clear();
    m.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), 90, 160, out);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    m.Translate(focus, 90, 160, out);
    m.Translate(Mouse(SDL_MOUSEMOTION, 20, 20), 90, 160, out);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    m.Translate(quit, 90, 160, out);
    // The press, the touch's end, the focus loss and the quit make four. The move after the focus
    // loss adds nothing, because the drag has already ended.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1].kind, InputEvent::Kind::TouchUp);
    EXPECT_EQ(out[2].kind, InputEvent::Kind::FocusLost);
    EXPECT_EQ(out[3].kind, InputEvent::Kind::Quit);
}

}  // namespace
}  // namespace engine::desktop
