// Start-up and scene hand-over: the frame-rate test's choice of scene names, the registry, the
// run scene's root hiding and showing its objects, the title slide, and the back-key stack.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/initialize_manager.h"
#include "app/program_start.h"
#include "app/scene_managers.h"
#include "app/title_screen_group_manager.h"
#include "app/transition.h"
#include "app_fixture.h"
#include "platform/input.h"
#include "platform/time.h"

namespace {

// Exercises start-up and scene changes, mostly on small scenes the tests register themselves, so
// that single managers can be driven frame by frame. Scene loads and event raises are recorded as
// text in the order they happen, and several checks compare positions in those lists. Static flags
// carry state between scenes: one set before a load decides how the run scene's root starts. Scene
// builders fill the fixtures' object pointers, which can therefore be used only after the scene
// has been loaded. The last tests watch what reaches the save store and when.
bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
// Gives -1 for a missing item, which sorts before every real index, so a caller that compares
// positions has to know that the earlier item is there.
ptrdiff_t IndexOf(const std::vector<std::string>& list, const std::string& item) {
    auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : it - list.begin();
}

}  // namespace

// ---- Frame-rate test -------------------------------------------------------------------------

struct FrameRateCase {
    float timeScale;  // stretches the fixed 1/60 s frame so 3 s of game time take `frames` frames
    int frames;
    const char* title;
    const char* game;
};

class FrameRateTest : public AppTest, public ::testing::WithParamInterface<FrameRateCase> {};

TEST_P(FrameRateTest, SlowDevicesGetTheLighterScenes) {
    const FrameRateCase c = GetParam();
    std::vector<std::string> scenes;
    RecordScenes(scenes);
    Initializemanager* manager = nullptr;
    engine::SceneManager::Register("Initial", [&manager](engine::Scene& s) {
        manager = s.CreateObject("InitialRoot")->AddComponent<Initializemanager>();
        manager->transition = Transition::Create(s);
    });
    for (const char* name : {"Title", "Title_Optimized"})
        engine::SceneManager::Register(name, [](engine::Scene&) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("Initial"));
    EXPECT_TRUE(StaticSceneManager::launchedInInt);

    engine::Time::setTimeScale(c.timeScale);
    RunFrames(1);
    manager->EndInitialScene();
    // The measurement counts the frame it starts in; after `frames` frames 3 s have passed.
    RunFrames(c.frames + 1);
    EXPECT_EQ(StaticSceneManager::GetSceneName(GameScenes::TitleScene), c.title);
    EXPECT_EQ(StaticSceneManager::GetSceneName(GameScenes::RunnerGameScene), c.game);
    // The start-up scene keeps its plain name in both cases; only the title and run scenes switch
    // to a variant.
    EXPECT_EQ(StaticSceneManager::GetSceneName(GameScenes::InitialScene), "Initial");

    engine::Time::setTimeScale(1);
    ASSERT_TRUE(RunUntil([&] { return Contains(scenes, "unload:Initial"); }, 600));
    // The title is in place before the start-up scene goes, so there is no moment without a scene.
    EXPECT_LT(IndexOf(scenes, std::string("load:") + c.title), IndexOf(scenes, "unload:Initial"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), c.title);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// 3.08 / 60 is about 0.0513 s a frame: 58 frames make 2.98 s and 59 make 3.03 s. 3.02 / 60 is
// about 0.0503 s: 59 frames make 2.97 s and 60 make 3.02 s. So the rows sit on either side of the
// limit: 59 frames in three seconds give the lighter scenes and 60 do not.
INSTANTIATE_TEST_SUITE_P(FramesInThreeSeconds, FrameRateTest,
                         ::testing::Values(FrameRateCase{3.08f, 59, "Title_Optimized", "Game_Optimized"},
                                           FrameRateCase{3.02f, 60, "Title", "Game"}));

// ---- Scene registry --------------------------------------------------------------------------

TEST_F(AppTest, RegistryNamesAndCallbacksComeBeforeTheRequest) {
    std::vector<std::string> calls;
    engine::SceneManager::Register("CollectionScene", [&calls](engine::Scene&) { calls.push_back("built"); });
    StaticSceneManager::OnSceneLoaded.push_back(
        [&calls](GameScenes s) { calls.push_back("loading " + std::to_string(static_cast<int>(s))); });
    StaticSceneManager::OnSceneUnloaded.push_back(
        [&calls](GameScenes s) { calls.push_back("unloading " + std::to_string(static_cast<int>(s))); });

    auto load = StaticSceneManager::LoadScene(GameScenes::CollectionScene, true);
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->isDone);  // additive loads finish on a later frame
    RunFrames(1);
    EXPECT_TRUE(load->isDone);
    auto unload = StaticSceneManager::UnLoadScene(GameScenes::CollectionScene);
    ASSERT_TRUE(unload);
    RunFrames(1);
    EXPECT_TRUE(unload->isDone);
    EXPECT_FALSE(unload->failed);
    // The callback's entry stands before "built", so listeners hear of a load before the scene is
    // made. 4 is the numeric value of CollectionScene.
    EXPECT_EQ(calls, (std::vector<std::string>{"loading 4", "built", "unloading 4"}));

    // The slide is never registered: a post-fix does nothing, a lookup fails.
    StaticSceneManager::AddScenePostFix(GameScenes::SlideTransition, "Optimized");
    // The post-fix must not insert a missing id, or the lookup below would begin to find a name.
    EXPECT_EQ(StaticSceneManager::allSceneIDs().count(GameScenes::SlideTransition), 0u);
    EXPECT_EQ(StaticSceneManager::GetSceneName(GameScenes::SlideTransition), "");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(AppTest, SceneRootIsNoneOnceItsSceneIsUnloaded) {
    engine::SceneManager::Register("CollectionScene", [](engine::Scene& s) {
        StaticSceneManager::AssignSceneRoot(GameScenes::CollectionScene, s.CreateObject("CollectionRoot"));
    });
    EXPECT_EQ(StaticSceneManager::GetSceneRoot(GameScenes::CollectionScene), nullptr);
    StaticSceneManager::LoadScene(GameScenes::CollectionScene, true);
    RunFrames(1);
    engine::GameObject* root = StaticSceneManager::GetSceneRoot(GameScenes::CollectionScene);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "CollectionRoot");
    StaticSceneManager::UnLoadScene(GameScenes::CollectionScene);
    RunFrames(2);
    // Nothing in the test clears the root, so the scene manager has to stop handing out an object
    // whose scene has gone.
    EXPECT_EQ(StaticSceneManager::GetSceneRoot(GameScenes::CollectionScene), nullptr);
}

// ---- The run scene's root ----------------------------------------------------------------------

class RunRootTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RecordRaises(raises);
        // This builder runs when Game is loaded and gives the root one object of each kind: an
        // active one to disable, an inactive one to enable, and the track, which is hidden
        // separately and later.
        engine::SceneManager::Register("Game", [this](engine::Scene& s) {
            hidden = s.CreateObject("Hud");
            shown = s.CreateObject("TitleOnly");
            shown->SetActive(false);
            track = s.CreateObject("Track");
            root = s.CreateObject("GameRoot")->AddComponent<SceneManager_Runner>();
            root->allObjectsToDisable = {hidden};
            root->allObjectsToEnable = {shown};
            root->hideObjects = track;
            root->GameInitializeEvent = &initialize;
            root->endTransition = &endTransition;
        });
    }
    void OpenRunScene() { ASSERT_TRUE(engine::SceneManager::LoadScene("Game")); }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number is not cut
    // down: 0.9 s is 54 frames.
    void RunSeconds(double s) { RunFrames(static_cast<int>(s * 60 + 0.5)); }

    GameEvent initialize{"GameInitializeEvent"};
    GameEvent endTransition{"EndTransitionEvent"};
    std::vector<std::string> raises;
    SceneManager_Runner* root = nullptr;
    engine::GameObject* hidden = nullptr;
    engine::GameObject* shown = nullptr;
    engine::GameObject* track = nullptr;
};

// No launched flag is set here, so the root treats the scene as opened on its own: the transition
// event comes with the load and the initialize event on the first frame.
TEST_F(RunRootTest, OpenedDirectlyStartsAtOnceAndHidesNothing) {
    OpenRunScene();
    EXPECT_EQ(raises, (std::vector<std::string>{"EndTransitionEvent"}));  // at creation
    RunFrames(1);
    EXPECT_EQ(raises, (std::vector<std::string>{"EndTransitionEvent", "GameInitializeEvent"}));
    RunSeconds(2);
    EXPECT_EQ(raises.size(), 2u);
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_FALSE(shown->activeSelf());  // the lists are left as authored
    EXPECT_TRUE(track->activeSelf());
    EXPECT_TRUE(StaticSceneManager::launchedInGame);
    EXPECT_EQ(StaticSceneManager::GetSceneRoot(GameScenes::RunnerGameScene), root->gameObject());
}

TEST_F(RunRootTest, UnderTheTitleItHidesAndWaitsForTheStart) {
    // Set before the load, since the root picks its way of starting during it: the objects have
    // already switched when LoadScene returns.
    StaticSceneManager::launchedInTitle = true;
    OpenRunScene();
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(track->activeSelf());
    RunSeconds(0.9);
    EXPECT_TRUE(track->activeSelf());
    // 54 + 12 = 66 frames, 1.1 s in all, so the track has to vanish between 0.9 and 1.1 s.
    RunSeconds(0.2);
    EXPECT_FALSE(track->activeSelf());  // one second of game time after creation
    EXPECT_TRUE(raises.empty());
    EXPECT_TRUE(StaticSceneManager::launchedInGame);
}

TEST_F(RunRootTest, ShowAllObjectsRunsOnceAndClearsTheFlags) {
    StaticSceneManager::launchedInInt = true;
    StaticSceneManager::launchedInTitle = true;
    OpenRunScene();
    RunSeconds(1.5);
    root->ShowAllObjects();
    root->ShowAllObjects();
    EXPECT_EQ(raises, (std::vector<std::string>{"GameInitializeEvent"}));
    EXPECT_TRUE(hidden->activeSelf());
    // The object from the enable list stays on; showing everything does not undo that list.
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(track->activeSelf());
    EXPECT_FALSE(StaticSceneManager::launchedInTitle);
    EXPECT_FALSE(StaticSceneManager::launchedInInt);
    EXPECT_TRUE(StaticSceneManager::launchedInGame);
}

TEST_F(RunRootTest, StartWithinTheFirstSecondIsNotHiddenAfterwards) {
    StaticSceneManager::launchedInTitle = true;
    OpenRunScene();
    // Half a second in, the hiding of the track is still to come. Running on to two seconds shows
    // that the start calls it off.
    RunSeconds(0.5);
    root->ShowAllObjects();
    RunSeconds(1.5);
    EXPECT_TRUE(track->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
}

// ---- Title slide -------------------------------------------------------------------------------

class TitleSlideTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RecordScenes(scenes);
        RecordRaises(raises);
        engine::SceneManager::Register("Game", [](engine::Scene& s) { s.CreateObject("GameRoot"); });
        engine::SceneManager::Register("Title", [this](engine::Scene& s) {
            player = s.CreateObject("TitlePlayer");
            player->transform()->setLocalScale(engine::Vec3(2.0f));
            stage = s.CreateObject("Stage");
            camera = s.CreateObject("TitleCamera");
            camera->SetActive(false);
            group = s.CreateObject("TitleRoot")->AddComponent<TitleScreenGroupManager>();
            group->titlePlayer = player->transform();
            group->toDisable = {stage};
            group->cameraAnimator = camera;
            group->startGame = &startGame;
            group->changeState = [this](TitleSlideState st) { states.push_back(st); };
        });
    }

    GameEvent startGame{"StartGameEvent"};
    std::vector<std::string> scenes, raises;
    std::vector<TitleSlideState> states;
    TitleScreenGroupManager* group = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* stage = nullptr;
    engine::GameObject* camera = nullptr;
};

TEST(TitleBonusSpeed, LastMatchingEntryWinsAndNoMatchGivesOne) {
    using S = TitleSlideTransitionSpeeds;
    // An entry is a speed and its range of t. The ranges overlap from 0.1 to 0.2, so t = 0.15 lies
    // in both, and the list order gives 3 for ab and 2 for ba.
    const std::vector<S> ab = {{2, {0.0f, 0.2f}}, {3, {0.1f, 0.3f}}};
    const std::vector<S> ba = {{3, {0.1f, 0.3f}}, {2, {0.0f, 0.2f}}};
    struct Case {
        const std::vector<S>* list;
        // The previous speed counts only with an empty list: at t = 0.5 a filled list without a
        // match gives 1 even after a speed of 7, while the empty list hands back its 2.5.
        float t, previous, expected;
    };
    const std::vector<S> none;
    const Case cases[] = {
        {&ab, 0.15f, 1, 3}, {&ab, 0.25f, 1, 3},        {&ab, 0.5f, 7, 1},
        {&ab, 0.05f, 1, 2}, {&ab, 0.2f, 1, 3},          // the end of an entry is outside it
        {&ba, 0.15f, 1, 2},                             // list order decides, not the speed
        {&ba, 0.05f, 1, 2}, {&none, 0.5f, 2.5f, 2.5f},  // an empty list keeps the previous speed
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TitleScreenGroupManager::BonusSpeedAt(*c.list, c.t, c.previous), c.expected)
            << "t = " << c.t
            << (c.list == &ab   ? " [A, B]"
                : c.list == &ba ? " [B, A]"
                                : " []");
}

TEST_F(TitleSlideTest, SlideJumpFromExactlyPointFortyThree) {
    for (float step : {0.43f, 0.42f}) {
        SCOPED_TRACE(step);
        // Scene flags are static and survive the first pass, so they are reset to let the second
        // pass start alike.
        StaticSceneManager::Reset();
        states.clear();
        ASSERT_TRUE(engine::SceneManager::LoadScene("Title"));
        RunFrames(2);  // the run scene underneath has loaded
        // A slide as long as one frame: t moves by exactly the bonus speed, so the second
        // frame's t is the step itself.
        group->duration = engine::Time::deltaTime();
        // At t = 0 the entry applies and moves t to 0.43 or 0.42. There it no longer matches, the
        // speed falls back to 1 and t runs past the end, so three frames report just two states.
        group->allBonusSpeeds = {{step, {0.0f, 0.1f}}};
        group->StartGame();
        RunFrames(3);
        ASSERT_EQ(states.size(), 2u);
        EXPECT_EQ(states[0], TitleSlideState::Running);
        // Both sides are float, so the step written as 0.43f compares equal here; against a double
        // 0.43 that would not be certain.
        EXPECT_EQ(states[1], step >= 0.43f ? TitleSlideState::SlideJump : TitleSlideState::Running);
    }
}

TEST_F(TitleSlideTest, SlideHandsOverToTheRunSceneAndUnloadsTheTitle) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Title"));
    EXPECT_TRUE(StaticSceneManager::launchedInTitle);
    RunFrames(2);
    ASSERT_TRUE(Contains(scenes, "load:Game"));
    group->duration = 0.5f;
    // A straight run from z = -10 to 0, so the final z tells how much of the path was walked.
    group->runwayPath = engine::BezierPath::ThroughPoints({{0, 0, -10}, {0, 0, -5}, {0, 0, 0}});
    group->StartGame();
    group->StartGame();  // a second tap does not start a second slide
    RunFrames(1);
    EXPECT_TRUE(camera->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return Contains(raises, "StartGameEvent"); }, 120));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
    EXPECT_FALSE(stage->activeSelf());
    EXPECT_EQ(std::count(raises.begin(), raises.end(), "StartGameEvent"), 1);
    // The character grew from its title size to its run size and jumped for the last part.
    EXPECT_LT(player->transform()->localScale().x, 2.0f);
    EXPECT_GT(player->transform()->position().z, -10.0f);
    EXPECT_LT(player->transform()->position().z, 0.0f);  // the last quarter is never walked
    EXPECT_EQ(states.back(), TitleSlideState::SlideJump);
    // The title goes two real seconds later, also while the game is paused.
    engine::Time::setTimeScale(0);
    // 110 frames are 1.83 s and 15 more make 2.08 s, which puts the unload around two seconds of
    // real time. With the time scale at 0, a wait in game time would not end.
    RunFrames(110);
    EXPECT_FALSE(Contains(scenes, "unload:Title"));
    RunFrames(15);
    EXPECT_TRUE(Contains(scenes, "unload:Title"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TitleSlideTest, PlayBeforeTheRunSceneLoadedActivatesItAfterTheLoad) {
    // No frame is run between this and StartGame, so the load of the run scene underneath is still
    // pending when the slide is asked for.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Title"));
    group->duration = 0.001f;  // a slide that would end on its first frame
    group->StartGame();        // the run scene underneath is still loading
    ASSERT_TRUE(RunUntil([&] { return Contains(raises, "StartGameEvent"); }, 60));
    const ptrdiff_t loaded = IndexOf(scenes, "load:Game");
    // IndexOf gives -1 for a missing load, which would let the comparison below pass without one.
    ASSERT_GE(loaded, 0);
    EXPECT_GT(IndexOf(scenes, "activate:Game"), loaded);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// ---- Back key ----------------------------------------------------------------------------------

TEST_F(AppTest, BackKeyGoesToTheMostRecentScreenOnly) {
    std::vector<std::string> calls;
    // The shared pointer gives the callback an identity. Two std::function objects cannot be
    // compared with each other, so the pointer is what can tell a repeated add and find the entry
    // to remove.
    auto a = std::make_shared<std::function<void()>>([&calls] { calls.push_back("A"); });
    auto b = std::make_shared<std::function<void()>>([&calls] { calls.push_back("B"); });
    StaticAndroidBackManager::BackButtonPressed();  // nothing registered: nothing happens
    StaticAndroidBackManager::AddBackButtonCallBack(a);
    StaticAndroidBackManager::AddBackButtonCallBack(b);
    StaticAndroidBackManager::AddBackButtonCallBack(b);
    EXPECT_EQ(StaticAndroidBackManager::Count(), 2u);
    StaticAndroidBackManager::BackButtonPressed();
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
    StaticAndroidBackManager::RemoveBackButtonCallBack(b);
    StaticAndroidBackManager::RemoveBackButtonCallBack(b);  // not registered any more
    StaticAndroidBackManager::BackButtonPressed();
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
    StaticAndroidBackManager::RemoveBackButtonCallBack(a);
    StaticAndroidBackManager::BackButtonPressed();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AppTest, EscapeKeyPressesBackOnceAndTheObjectSurvivesSceneChanges) {
    int presses = 0;
    auto onBack = std::make_shared<std::function<void()>>([&presses] { ++presses; });
    StaticAndroidBackManager::AddBackButtonCallBack(onBack);
    engine::SceneManager::Register("Title", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Title");
    AndroidBackInputManager::EnsureExists();
    AndroidBackInputManager::EnsureExists();
    int64_t keyFrame = -1;
    eng->AddEventSource([&keyFrame](int64_t frame, std::vector<engine::InputEvent>& events) {
        if (frame == keyFrame) events.push_back({engine::InputEvent::Kind::KeyDown, {}, engine::Key::Back});
        if (frame == keyFrame + 3) events.push_back({engine::InputEvent::Kind::KeyUp, {}, engine::Key::Back});
    });
    engine::SceneManager::LoadScene("Title");  // a scene change in between
    RunFrames(2);
    // The key goes down on the next frame and up three frames later, so six frames cover the whole
    // press and a little after it.
    keyFrame = engine::Time::frameCount() + 1;
    RunFrames(6);
    EXPECT_EQ(presses, 1);  // held for three frames, pressed once
    int objects = 0;
    // The object lives in the persistent scene, which is why loading Title again does not remove
    // it; two EnsureExists calls still leave just one.
    for (auto& o : engine::SceneManager::Persistent().objects())
        if (o->name() == AndroidBackInputManager::ObjectName) ++objects;
    EXPECT_EQ(objects, 1);
}

// ---- Saving outside the autosave ---------------------------------------------------------------

TEST_F(AppTest, AFirstStartStoresWhatItSetsUpInOneSave) {
    // The load's first-run blob, the new player's outfit, the first mission, the app-open flag and
    // the language chosen from the locale: each used to be a save of its own.
    GameProgram::Start();
    // Checked without running a frame after Start, so the one save has to come from Start itself.
    EXPECT_EQ(store->saveCount, 1);
    const std::string& stored = store->slots[SDM::SlotKey];
    for (const char* key :
         {"VersionControl", "_OutfitSaveData", "_MissionSaveData_V2", "_LocalizationSaveData"})
        EXPECT_NE(stored.find(key), std::string::npos) << key;
    EXPECT_FALSE(SDM::CheckAllChecks()) << "nothing is left waiting for the autosave";
}

TEST_F(AppTest, ChangesMadeWhilePausedAreSavedOnFocusLossAndOnQuit) {
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "focus lost");
        // Each pass begins with an empty store and a new engine, so the second finds nothing left
        // by the first. The old engine is destroyed before the world is reset.
        store->slots.clear();
        eng.reset();
        engine::Engine::ResetWorld();
        eng = std::make_unique<engine::Engine>(*backend);
        eng->AddSuspendHook([] { GameProgram::SaveNow(); });
        const std::string key = quit ? "ChangedBeforeQuit" : "ChangedBeforeFocusLoss";
        bool suspend = false;
        eng->AddEventSource([&suspend, quit](int64_t, std::vector<engine::InputEvent>& events) {
            if (suspend && !quit) events.push_back({engine::InputEvent::Kind::FocusLost});
        });
        RunFrames(1);
        engine::Time::setTimeScale(0);  // paused: the game-time autosave does not run
        SDM::WriteInt(key, 5);
        RunFrames(3);
        // Shows that the write is still only in memory, so the key found in the store below must
        // come from the suspend hook.
        EXPECT_EQ(store->slots[SDM::SlotKey].find(key), std::string::npos);
        suspend = true;
        // Quitting takes the other way in: no event is sent, only the request, and the next frame
        // has to run the same hook.
        if (quit) engine::Engine::RequestQuit();
        eng->Frame();
        EXPECT_NE(store->slots[SDM::SlotKey].find(key), std::string::npos);
    }
}
