// The shared helpers: a world point placed on the interface, and the breathing hover of a button.
#include "ui/ui_helpers.h"

#include "platform/render.h"
#include "ui_fixture.h"

using namespace Trevik::UI;

TEST_F(UiTest, AWorldPointLandsOnTheInterfaceRelativeToItsCentre) {
    auto* cam = scene->CreateObject("Camera")->AddComponent<engine::Camera>();
    cam->fieldOfView = 90;
    const engine::Vec2 canvas(1080, 1920);
    EXPECT_EQ(GetWorldToScreenPoint(*cam, canvas, {0, 0, 10}), engine::Vec2(0, 0));
    // At 45 degrees up with a 90 degree view: the top edge, half the canvas above the centre.
    const engine::Vec2 up = GetWorldToScreenPoint(*cam, canvas, {0, 10, 10});
    EXPECT_NEAR(up.x, 0, 1e-3);
    // The interface's y grows downwards, so up is negative. The point is as high as it is deep,
    // which at a 90 degree view is the full half height: 1920 / 2 = 960.
    EXPECT_NEAR(up.y, -960, 0.5);
    EXPECT_GT(GetWorldToScreenPoint(*cam, canvas, {2, 0, 10}).x, 0);
    // The answer equals that for a point straight ahead, so a caller cannot tell the two apart by
    // the result alone.
    EXPECT_EQ(GetWorldToScreenPoint(*cam, canvas, {0, 0, -10}), engine::Vec2(0, 0)) << "behind the camera";
}

TEST_F(UiTest, AButtonBreathesUntilTheFingerLeavesOrItIsTold) {
    auto* obj = scene->CreateObject("Button");
    auto* button = obj->AddComponent<engine::UiElement>();
    auto* hover = obj->AddComponent<UI_ButtonTween_Hover>();
    // A hover started this way is not tied to a finger: with none on the screen it goes on until
    // EndHover, while StartHover below ends by itself.
    hover->StartManuelHover();
    RunSeconds(0.3);
    EXPECT_NEAR(button->scale.x, 1.05f, 0.01f);
    RunSeconds(0.25);
    EXPECT_NEAR(button->scale.x, 0.95f, 0.01f);
    RunSeconds(0.35);
    EXPECT_TRUE(hover->hovering()) << "for ever";
    hover->EndHover();
    // No frame runs between the call and this check: ending the hover puts the scale back at once.
    EXPECT_EQ(button->scale.x, 1.0f);
    // Started by a touch: ends on the first frame with no finger on the screen.
    hover->StartHover();
    RunFrames(2);
    EXPECT_FALSE(hover->hovering());
    EXPECT_EQ(button->scale.x, 1.0f);
}

TEST_F(UiTest, AColourTweenGoesBackAndForthAndARotationTurnsOnGameTime) {
    auto* obj = scene->CreateObject("Glow");
    auto* image = obj->AddComponent<engine::UiElement>();
    auto* glow = obj->AddComponent<UIHelper_Generic_TweenColor>();
    // The test starts the tween itself, once all the fields it reads are set.
    glow->startOnEnable = false;
    glow->from = {1, 0, 0, 1};
    glow->to = {0, 0, 1, 1};
    glow->duration = 0.5f;
    glow->pingPong = true;
    glow->StartTween();
    EXPECT_EQ(image->color.r, 1);
    // The duration is one way only, so there and back takes two runs of 0.5 s.
    RunSeconds(0.5);
    EXPECT_NEAR(image->color.b, 1, 0.01f);
    RunSeconds(0.5);
    EXPECT_NEAR(image->color.r, 1, 0.01f) << "and back";

    auto* spinner = scene->CreateObject("Spinner")->AddComponent<UiHelper_Generic_Rotation>();
    spinner->speed = 90;
    RunSeconds(1);
    // The speed is in degrees per second. The tolerance of 1.5 is one frame's turn, 90 / 60.
    EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 90, 1.5f);
    engine::Time::setTimeScale(0);
    RunSeconds(1);
    EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 90, 1.5f) << "frozen with the game";
    // The time scale is shared by everything that runs, so it is put back to 1.
    engine::Time::setTimeScale(1);
}

TEST_F(UiTest, TheSafeAreaFilterKeepsAnElementInsideTheSafeArea) {
    auto* e = scene->CreateObject("Safe")->AddComponent<engine::UiElement>();
    e->gameObject()->AddComponent<ScreenSafeFilter>();
    const engine::UiRect before = ScreenSafeFilter::SafeArea();
    // SafeArea hands out a reference to one shared rectangle. Starting at 80 with 160 less height
    // leaves 80 free at the top and 80 at the bottom.
    ScreenSafeFilter::SafeArea() = {0, 80, engine::kUiWidth, engine::kUiHeight - 160};  // a notch and a bar
    RunFrames(1);
    EXPECT_FLOAT_EQ(e->rect.y, 80);
    EXPECT_FLOAT_EQ(e->rect.h, engine::kUiHeight - 160);
    ScreenSafeFilter::SafeArea() = before;
}
