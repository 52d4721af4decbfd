/*
 * Runs small scenes frame by frame and checks when the engine wakes, updates, draws and destroys
 * components, how scenes load and unload, and how tasks wait. Test components append to one shared
 * log, g_calls, and the order of its entries is what many tests compare. A test registers a scene
 * builder under a name, loads that scene, then drives time with RunFrames. Destruction and async
 * scene work take effect as frames run, so the checks before and after a RunFrames call differ on
 * purpose.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/tasks.h"
#include "platform/time.h"
#include "support/drawn_backend.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {
// A global, so entries written by OnDestroy remain readable after their component is gone. It also
// outlives a test, hence the clear in SetUp.
std::vector<std::string> g_calls;

// Update only counts, so the log holds the one-off phases and does not depend on how many frames
// ran.
class Recorder : public Component {
public:
    std::string tag;
    void Awake() override { g_calls.push_back(tag + ":Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ":OnEnable"); }
    void Start() override { g_calls.push_back(tag + ":Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { g_calls.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ":OnDestroy"); }
    int updates = 0;
};
}  // namespace

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(LifecycleTest, SceneBuildWakesAfterFieldsAreSet) {
    SceneManager::Register("S", [](Scene& s) {
        auto* r = s.CreateObject("a")->AddComponent<Recorder>();
        r->tag = "a";  // set after AddComponent: Awake must see it
    });
    ASSERT_TRUE(SceneManager::LoadScene("S"));
    // The second frame shows that Start is not called again.
    RunFrames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start"}));
}

TEST_F(LifecycleTest, DeactivateParentDisablesChildrenAndDestroyIsDeferred) {
    SceneManager::Register("S", [](Scene&) {});
    SceneManager::LoadScene("S");
    GameObject* parent = CreateObject("p");
    GameObject* child = parent->CreateChild("c");
    auto* r = child->AddComponent<Recorder>();
    r->tag = "c";
    RunFrames(1);
    parent->SetActive(false);
    // The child reads as inactive at once through its parent, before another frame has run.
    EXPECT_FALSE(child->activeInHierarchy());
    RunFrames(1);
    // The baseline is taken after one hidden frame, so only the three frames that follow must
    // leave the count alone.
    const int updatesWhileHidden = r->updates;
    RunFrames(3);
    EXPECT_EQ(r->updates, updatesWhileHidden);
    parent->SetActive(true);
    // A Ref turns false when its object is destroyed, which the raw child pointer could not show.
    Ref<GameObject> ref(child);
    Destroy(parent);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    RunFrames(1);
    EXPECT_FALSE(ref);
    // Destroying the parent takes the child with it, and OnDestroy is the last call the child's
    // component gets.
    EXPECT_EQ(g_calls.back(), "c:OnDestroy");
}

TEST_F(LifecycleTest, AdditiveLoadCompletesOnALaterFrameAndUnloadDestroys) {
    SceneManager::Register("A", [](Scene& s) { s.CreateObject("x")->AddComponent<Recorder>()->tag = "x"; });
    SceneManager::Register("B", [](Scene& s) { s.CreateObject("y")->AddComponent<Recorder>()->tag = "y"; });
    SceneManager::LoadScene("A");
    // Without further arguments the async load adds B next to A, and A stays the active scene.
    auto op = SceneManager::LoadSceneAsync("B");
    EXPECT_FALSE(op->isDone);
    RunFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    auto un = SceneManager::UnloadSceneAsync("A");
    RunFrames(1);
    EXPECT_TRUE(un->isDone);
    // A was the active scene, so unloading it must hand that role to B.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "x:OnDestroy"), g_calls.end());
}

TEST_F(LifecycleTest, UnknownSceneIsALoggedFailure) {
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
    auto op = SceneManager::LoadSceneAsync("Nope");
    RunFrames(1);
    // A failed load still completes, so code that waits for isDone does not wait forever; failed
    // tells the two outcomes apart.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveASingleLoad) {
    SceneManager::Register("A", [](Scene&) {});
    SceneManager::LoadScene("A");
    GameObject* keep = CreateObject("keep");
    DontDestroyOnLoad(keep);
    Ref<GameObject> ref(keep);
    // A is loaded over itself, which replaces the scene's own objects but must spare the one
    // marked to persist.
    SceneManager::LoadScene("A");
    RunFrames(1);
    EXPECT_TRUE(ref);
}

TEST_F(LifecycleTest, MirroredScaleAndParenting) {
    SceneManager::Register("A", [](Scene&) {});
    SceneManager::LoadScene("A");
    GameObject* p = CreateObject("p");
    p->transform()->setLocalScale({-1, 1, 1});
    p->transform()->setPosition({0, 0, 30});
    GameObject* c = p->CreateChild("c");
    c->transform()->setLocalPosition({2, 0, 5});
    // The parent's scale applies to the child's offset before the parent's position is added: x is
    // 0 + -1 * 2 = -2, z is 30 + 1 * 5 = 35.
    EXPECT_NEAR(c->transform()->position().x, -2.0f, 1e-5);
    EXPECT_NEAR(c->transform()->position().z, 35.0f, 1e-5);
    EXPECT_FLOAT_EQ(c->transform()->lossyScale().x, -1.0f);
}

// ---- tasks ----

namespace {
class Host : public Component {};

// Counts before it waits, so n is one more than the number of times the task was resumed.
Task CountFrames(int* n) {
    for (;;) {
        ++*n;
        co_await NextFrame();
    }
}
Task WaitGame(bool* done) {
    co_await WaitSeconds(1.0);
    *done = true;
}
Task WaitReal(bool* done) {
    co_await WaitRealSeconds(1.0);
    *done = true;
}
Task Child(std::vector<int>* log) {
    log->push_back(1);
    co_await NextFrame();
    log->push_back(2);
}
Task Parent(std::vector<int>* log) {
    co_await Child(log);
    log->push_back(3);
}
}  // namespace

TEST_F(LifecycleTest, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsDoNot) {
    SceneManager::Register("A", [](Scene&) {});
    SceneManager::LoadScene("A");
    auto* host = CreateObject("h")->AddComponent<Host>();
    bool game = false, real = false;
    host->tasks().Start(WaitGame(&game));
    host->tasks().Start(WaitReal(&real));
    // 120 frames must cover the one real second while game time stands still.
    Time::setTimeScale(0);
    RunFrames(120);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::setTimeScale(1);
    // None of the frozen frames count towards the game wait, so it needs its own second once time
    // runs again.
    RunFrames(61);
    EXPECT_TRUE(game);
}

TEST_F(LifecycleTest, TasksStopWhenTheirComponentIsDestroyed) {
    SceneManager::Register("A", [](Scene&) {});
    SceneManager::LoadScene("A");
    GameObject* obj = CreateObject("h");
    auto* host = obj->AddComponent<Host>();
    int n = 0;
    host->tasks().Start(CountFrames(&n));
    EXPECT_EQ(n, 1);  // runs to its first wait at once
    RunFrames(3);
    // One from the start plus one for each of the three frames.
    EXPECT_EQ(n, 4);
    Destroy(obj);
    RunFrames(3);
    EXPECT_EQ(n, 5);  // the frame of the destroy still ran it
}

TEST_F(LifecycleTest, AwaitedTaskRunsToCompletionBeforeItsParentGoesOn) {
    SceneManager::Register("A", [](Scene&) {});
    SceneManager::LoadScene("A");
    auto* host = CreateObject("h")->AddComponent<Host>();
    std::vector<int> log;
    auto h = host->tasks().Start(Parent(&log));
    // Starting the parent runs straight into the child, up to the child's first wait.
    EXPECT_EQ(log, (std::vector<int>{1}));
    RunFrames(1);
    // The child finishes and the parent goes on within the same frame, with no extra frame between
    // 2 and 3.
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(host->tasks().IsRunning(h));
}

namespace {
class Marker : public Component {};
class SpecialMarker : public Marker {};
class Other : public Component {};
}  // namespace

TEST_F(LifecycleTest, ComponentLookupsFollowAddsAndDestroys) {
    SceneManager::Register("S", [](Scene&) {});
    SceneManager::LoadScene("S");
    GameObject* obj = CreateObject("o");
    // This miss has to come before the add: it gives the object a negative answer that the add
    // must make invalid.
    EXPECT_EQ(obj->GetComponent<Marker>(), nullptr);
    auto* special = obj->AddComponent<SpecialMarker>();
    EXPECT_EQ(obj->GetComponent<Marker>(), special) << "a remembered miss outlived the add";
    auto* plain = obj->AddComponent<Marker>();
    EXPECT_EQ(obj->GetComponent<Marker>(), special) << "the first one that is a Marker wins";
    // More kinds asked for than the object remembers: the answers must not mix.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(obj->GetComponent<Other>(), nullptr);
        EXPECT_EQ(obj->GetComponent<SpecialMarker>(), special);
        EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);
        // A lookup by base class matches derived components, so asking for Component gives the
        // first one added.
        EXPECT_EQ(obj->GetComponent<Component>(), special);
        EXPECT_EQ(obj->GetComponent<Marker>(), special);
    }
    Destroy(special);
    EXPECT_EQ(obj->GetComponent<Marker>(), special) << "destruction waits for the end of the frame";
    RunFrames(1);
    EXPECT_EQ(obj->GetComponent<Marker>(), plain) << "a destroyed component is still handed out";
    EXPECT_EQ(obj->GetComponent<SpecialMarker>(), nullptr);
}

namespace {
// Writes its tag each Update; the one marked `spawns` adds a new updater to its object once.
class OrderedUpdater : public Component {
public:
    std::string tag;
    bool spawns = false;
    void Update() override {
        g_calls.push_back(tag);
        if (spawns) {
            // Cleared before the add so that later updates do not spawn again; the new component
            // starts with spawns false and adds none itself.
            spawns = false;
            // The add happens while updates are running, so the engine's walk must cope with
            // components joining it.
            gameObject()->AddComponent<OrderedUpdater>()->tag = tag + "+";
        }
    }
};
class Idle : public Component {};  // no phases of its own: the walks leave it behind
}  // namespace

TEST_F(LifecycleTest, UpdatesKeepCreationOrderAsIdleComponentsDropOutAndOthersPauseOrGo) {
    SceneManager::Register("S", [](Scene&) {});
    SceneManager::LoadScene("S");
    std::vector<OrderedUpdater*> u;
    for (const char* tag : {"a", "b", "c", "d"}) {
        GameObject* o = CreateObject(tag);
        o->AddComponent<Idle>();
        u.push_back(o->AddComponent<OrderedUpdater>());
        u.back()->tag = tag;
        o->AddComponent<Idle>();
    }
    u[1]->spawns = true;
    // Lets b add b+ before the log is cleared. Being created last, b+ runs after d although it
    // sits on b's object.
    RunFrames(2);
    g_calls.clear();
    // A disabled updater sits out without losing its place; a destroyed one finishes its frame
    // and is gone for good.
    u[0]->setEnabled(false);
    Destroy(u[2]->gameObject());
    RunFrames(1);
    u[0]->setEnabled(true);
    RunFrames(1);
    // The first frame gives b, c, d, b+ with a paused and c in its last frame; the second gives a,
    // b, d, b+ with a back in first place.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b", "c", "d", "b+", "a", "b", "d", "b+"}));
}

namespace {
class Painter : public Component {
public:
    void Update() override { g_calls.push_back("update"); }
    void LateUpdate() override { g_calls.push_back("late"); }
    void BeforeDraw() override { g_calls.push_back("draw"); }
};
}  // namespace

TEST_F(LifecycleTest, BeforeDrawRunsOnlyOnDrawnFramesAfterLateUpdateAndSkipsDisabledComponents) {
    SceneManager::Register("S", [](Scene&) {});
    SceneManager::LoadScene("S");
    auto* painter = CreateObject("p")->AddComponent<Painter>();
    RunFrames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"update", "late", "update", "late"})) << "headless";

    // The old engine goes before the new one is built, while painter stays in use, so the scene's
    // objects must outlive the engine.
    eng.reset();
    auto drawn = std::make_unique<DrawnHeadlessBackend>();
    eng = std::make_unique<Engine>(*drawn);
    g_calls.clear();
    RunFrames(1);
    painter->setEnabled(false);
    RunFrames(1);
    // The disabled second frame adds nothing to the log, yet it is still drawn, so the frame count
    // is 2.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"update", "late", "draw"}));
    EXPECT_EQ(drawn->framesDrawn, 2);
    // The engine holds the backend by reference, and eng is a fixture member that would outlive
    // the local drawn, so it is released here first.
    eng.reset();
}
