// Swipe detection from finger movement and keys.
#include <algorithm>
#include <string>

#include "backends/desktop/ui_viewport.h"
#include "runner/swipe_input_handler.h"
#include "support/runner_fixture.h"

namespace {
class SwipeInputTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        engine::GameObject* o = scene->CreateObject("Swipes");
        handler = o->AddComponent<Trevik::Input::Swipe::SwipeInputHandler>();
        handler->_swipeLeft = &swipeLeft;
        handler->_swipeRight = &swipeRight;
        handler->_swipeUp = &swipeUp;
        handler->_swipeDown = &swipeDown;
        Listen(swipeLeft, [this] { seen += "L"; });
        Listen(swipeRight, [this] { seen += "R"; });
        Listen(swipeUp, [this] { seen += "U"; });
        Listen(swipeDown, [this] { seen += "D"; });
        RunFrames(1);
    }
    void At(int64_t frame, engine::InputEvent::Kind kind, engine::Vec2 p) {
        script[frame].push_back({kind, p});
    }
    void Key(engine::Key k) {
        const int64_t f = NextFrame();
        script[f].push_back({engine::InputEvent::Kind::KeyDown, {}, k});
        script[f + 1].push_back({engine::InputEvent::Kind::KeyUp, {}, k});
        RunFrames(2);
    }
    Trevik::Input::Swipe::SwipeInputHandler* handler = nullptr;
    std::string seen;
};
}  // namespace

TEST_F(SwipeInputTest, DirectionFromTheMovementOfOneFrame) {
    struct Case {
        float dx, dy;
        const char* expected;
    } cases[] = {
        {200, 0, "R"},    {-200, 0, "L"},   {0, -200, "U"},  // interface y grows downwards
        {0, 200, "D"},    {100, -100, "R"},                  // a diagonal tie counts as horizontal
        {-100, 100, "L"}, {20, 20, ""},                      // under about 31.6 pixels: no swipe
        {0, 31, ""},      {0, 32, "D"},
    };
    for (const Case& c : cases) {
        seen.clear();
        Swipe(c.dx, c.dy);
        EXPECT_EQ(seen, c.expected) << c.dx << "," << c.dy;
    }
}

TEST_F(SwipeInputTest, OneMovementGivesOneSwipeEveryIntervalAndLiftingResets) {
    const engine::Vec2 p{540, 1000};
    int64_t f = NextFrame();
    At(f, engine::InputEvent::Kind::TouchDown, p);
    for (int i = 1; i <= 12; ++i)
        At(f + i, engine::InputEvent::Kind::TouchMove, p + engine::Vec2{60.0f * i, 0});
    RunFrames(13);  // 0.2 s of continuous movement
    EXPECT_EQ(seen, "R");
    for (int i = 1; i <= 12; ++i)
        At(f + 12 + i, engine::InputEvent::Kind::TouchMove, p + engine::Vec2{720 - 50.0f * i, 0});
    RunFrames(12);  // more than 0.3 s after the first swipe: a second one
    EXPECT_EQ(seen, "RL");
    f = NextFrame();
    At(f, engine::InputEvent::Kind::TouchUp, p);
    At(f + 1, engine::InputEvent::Kind::TouchDown, p);
    At(f + 2, engine::InputEvent::Kind::TouchMove, p + engine::Vec2{0, -100});
    RunFrames(3);  // lifted and swiped again at once
    EXPECT_EQ(seen, "RLU");
}

TEST_F(SwipeInputTest, ArrowKeysAndWasdGiveSwipes) {
    for (engine::Key k : {engine::Key::Left, engine::Key::Right, engine::Key::Up, engine::Key::Down,
                          engine::Key::A, engine::Key::D, engine::Key::W, engine::Key::S})
        Key(k);
    EXPECT_EQ(seen, "LRUDLRUD");
}

namespace {
// A finger drawn at a steady speed, as a phone reports it: one position per frame at the screen's
// frame rate, in the pixels of a window `screenWidth` wide (portrait, 9:16), mapped to interface
// pixels the way the window does. Speeds are in screen widths per second, so the same physical
// swipe can be made on any screen.
class SwipeSpeedTest : public SwipeInputTest {
protected:
    std::string Drag(float hz, float screenWidth, engine::Vec2 widthsPerSecond, float seconds = 0.1f) {
        seen.clear();
        const auto view = engine::desktop::UiViewport::Fit(screenWidth, screenWidth * 16.0f / 9.0f);
        const engine::Vec2 start{0.5f * screenWidth, 0.6f * screenWidth * 16.0f / 9.0f};
        const engine::Vec2 velocity = widthsPerSecond * screenWidth;
        const int frames = static_cast<int>(seconds * hz + 0.5f);
        for (int i = 0; i <= frames + 1; ++i) {
            const engine::Vec2 at = start + velocity * (static_cast<float>(std::min(i, frames)) / hz);
            const auto kind = i == 0            ? engine::InputEvent::Kind::TouchDown
                              : i == frames + 1 ? engine::InputEvent::Kind::TouchUp
                                                : engine::InputEvent::Kind::TouchMove;
            engine::Time::BeginFrame(1.0f / hz);
            engine::Input::BeginFrame({{kind, view.ToUi(at)}});
            handler->Update();
        }
        return seen;
    }
};
}  // namespace

TEST_F(SwipeSpeedTest, TheSameFingerSwipesAtEveryFrameRateAndScreenWidth) {
    // The reference: 31.6 interface pixels in 1/60 s is 1.76 screen widths a second.
    struct Case {
        engine::Vec2 widthsPerSecond;
        const char* expected;
    } cases[] = {
        {{2.2f, 0}, "R"}, {{-2.2f, 0}, "L"}, {{0, -2.2f}, "U"},  // quick flicks
        {{1.4f, 0}, ""},  {{0, 1.4f}, ""},                       // slow drags
    };
    for (const Case& c : cases)
        for (float hz : {30.0f, 60.0f, 120.0f})
            for (float width : {720.0f, 1080.0f})
                EXPECT_EQ(Drag(hz, width, c.widthsPerSecond), c.expected)
                    << c.widthsPerSecond.x << "," << c.widthsPerSecond.y << " widths/s at " << hz << " Hz on "
                    << width << " pixels";
}
