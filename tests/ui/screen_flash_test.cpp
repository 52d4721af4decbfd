// The screen flash closes itself on real time (also while the game is paused) and never catches a
// touch; the scene-change flash is one for the process and hides once its sparkles are gone.
#include "ui/screen_flash.h"

#include "ui_fixture.h"

using namespace Trevik::UI;

TEST_F(UiTest, TheScreenFlashFadesAndClosesItselfOnRealTime) {
    Write("ui/views/flash.json",
          R"({"view": "UIScreenFlash", "root": {"name": "Flash", "rect": [0, 0, 1080, 1920],
      "children": [{"name": "flashImage", "rect": [0, 0, 1080, 1920], "color": [1, 1, 1, 0]}]}})");
    auto* manager = MakeManager();
    // Game time stands still for the whole test, so a fade that counted scaled time would never
    // move on and the checks below would fail.
    engine::Time::setTimeScale(0);
    ResourceAsset flash("ui/views/flash.json");
    ASSERT_TRUE(manager->ShowUIView(flash));
    RunFrames(1);
    auto* view = static_cast<UIScreenFlash*>(manager->OpenPopups().at(0));
    EXPECT_EQ(view->modalBlocker, nullptr) << "the run goes on under a flash";
    RunSeconds(0.25);
    EXPECT_NEAR(view->flashImage->color.a, 0.6f, 0.01f);
    RunSeconds(0.5);
    EXPECT_LT(view->flashImage->color.a, 0.01f);
    // About 1.05 seconds have passed by now. The view may be gone, so only the manager is asked.
    RunSeconds(0.3);
    EXPECT_TRUE(manager->OpenPopups().empty());
    engine::Time::setTimeScale(1);
}

TEST_F(UiTest, TheSceneChangeFlashIsOneAndHidesWhenItsSparklesAreGone) {
    auto* first = scene->CreateObject("Flash")->AddComponent<SceneChangeFlash>();
    first->all = scene->CreateObject("All");
    engine::DontDestroyOnLoad(first->all);
    // Held through a Ref because the object is expected to destroy itself: the Ref then tests
    // false, where a plain pointer would dangle.
    engine::Ref<engine::GameObject> second(scene->CreateObject("Flash2"));
    second->AddComponent<SceneChangeFlash>();
    RunFrames(1);
    EXPECT_EQ(SceneChangeFlash::Instance(), first);
    EXPECT_FALSE(second) << "a second flash removes itself";
    int alive = 3;
    bool stopped = false;
    first->particlesAlive = [&alive] { return alive > 0; };
    first->stopParticles = [&stopped] { stopped = true; };
    first->StartFlash();
    EXPECT_TRUE(first->all->activeSelf());
    first->EndFlash();
    EXPECT_TRUE(stopped);
    // Frames run with 3, 2 and 1 sparkles alive and the flash must stay visible through each; only
    // the frame after the count reaches 0 may hide it.
    for (; alive > 0; --alive) {
        RunFrames(1);
        EXPECT_TRUE(first->all->activeSelf());
    }
    RunFrames(1);
    EXPECT_FALSE(first->all->activeSelf());
}
