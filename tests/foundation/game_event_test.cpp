// Game events and listeners.
#include "foundation/game_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/shared_variables.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace {
// A listener that is not in a scene: registered by hand, as a scene would on enable.
std::shared_ptr<GameEventListener> MakeListener(GameEvent& e, std::function<void()> response) {
    // Construction only stores the event and the response. Nothing is registered until a test
    // calls OnEnable or RegisterListener, so the test controls the order.
    auto l = std::make_shared<GameEventListener>(&e, std::move(response));
    return l;
}
}  // namespace

TEST(GameEventTest, ListenersAnswerFromLastToFirst) {
    GameEvent e("Ordered");
    std::vector<int> order;
    auto a = MakeListener(e, [&] { order.push_back(1); });
    auto b = MakeListener(e, [&] { order.push_back(2); });
    auto c = MakeListener(e, [&] { order.push_back(3); });
    // These calls fix the answer order, not the construction above: registered 1, 2, 3, answered
    // 3, 2, 1.
    a->OnEnable();
    b->OnEnable();
    c->OnEnable();
    e.Raise();
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
}

TEST(GameEventTest, LastListenerUnregisteringItselfStillLetsEveryOtherAnswerOnce) {
    GameEvent e;
    std::vector<int> order;
    // Declared before its response exists: the lambda captures the variable by reference and reads
    // it only during Raise, when it has long been assigned.
    std::shared_ptr<GameEventListener> last;
    auto a = MakeListener(e, [&] { order.push_back(1); });
    auto b = MakeListener(e, [&] { order.push_back(2); });
    last = MakeListener(e, [&] {
        order.push_back(3);
        last->OnDisable();
    });
    a->OnEnable();
    b->OnEnable();
    last->OnEnable();
    e.Raise();
    // Entry 3 shrinks the list while the raise is still walking it; 2 and 1 must still answer,
    // once each.
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
    order.clear();
    e.Raise();
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST(GameEventTest, ListenerRegisteredTwiceAnswersTwice) {
    GameEvent e;
    int calls = 0;
    auto l = MakeListener(e, [&] { ++calls; });
    // Registration does not filter duplicates, so the list now holds the same pointer twice.
    e.RegisterListener(l.get());
    e.RegisterListener(l.get());
    e.Raise();
    EXPECT_EQ(calls, 2);
    e.UnregisterListener(l.get());  // first occurrence only
    e.Raise();
    // Two calls from the first raise plus one from the registration that is left.
    EXPECT_EQ(calls, 3);
    e.UnregisterListener(l.get());
}

TEST(GameEventTest, ResponseUnregisteringOthersSkipsThemWithoutRepeatsOrOverrun) {
    GameEvent e;
    std::vector<int> order;
    std::vector<std::shared_ptr<GameEventListener>> ls(5);
    // The index is captured by value because the loop variable changes; the order list is shared
    // by reference.
    for (int i = 0; i < 5; ++i) ls[i] = MakeListener(e, [&order, i] { order.push_back(i); });
    // Listener 3 (answers second) removes 4 (already answered), 1 and 0 (not yet answered).
    ls[3]->Response.push_back([&] {
        e.UnregisterListener(ls[4].get());
        e.UnregisterListener(ls[1].get());
        e.UnregisterListener(ls[0].get());
    });
    for (auto& l : ls) e.RegisterListener(l.get());
    e.Raise();
    // The walk goes 4, 3, and then the list shrinks from [0,1,2,3,4] to [2,3]. A bare index
    // stepping down from 3 to 2 would now be past the end, yet listener 2 must still answer.
    EXPECT_EQ(order, (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(e.listenerCount(), 2u);
    // Three of these five are already gone, so unregistering an absent listener has to be
    // harmless.
    for (auto& l : ls) e.UnregisterListener(l.get());
}

TEST(GameEventTest, ListenersRegisteredDuringARaiseAnswerFromTheNextOne) {
    GameEvent e;
    int late = 0;
    auto lateListener = MakeListener(e, [&] { ++late; });
    auto first = MakeListener(e, [&] {
        // The count is 1 only in the first raise. In the second it is 2, so the late listener is
        // not added again.
        if (e.listenerCount() == 1) e.RegisterListener(lateListener.get());
    });
    e.RegisterListener(first.get());
    e.Raise();
    // The entry was added while the raise was running, and that raise must not reach it.
    EXPECT_EQ(late, 0);
    e.Raise();
    EXPECT_EQ(late, 1);
}

TEST(GameEventTest, DuplicateRemovedDuringRaiseStillAnswersForTheOtherRegistration) {
    GameEvent e;
    int calls = 0;
    auto dup = MakeListener(e, [&] { ++calls; });
    auto remover = MakeListener(e, [&] { e.UnregisterListener(dup.get()); });
    e.RegisterListener(dup.get());  // first registration: removed by the remover
    e.RegisterListener(remover.get());
    e.RegisterListener(dup.get());  // second registration: answers before the remover
    // The list is [dup, remover, dup]. The last entry answers, then the remover drops the first,
    // which leaves [remover, dup]. The remover has slid from index 1 to 0, so a bare step down
    // would run it a second time and take out the other registration too.
    e.Raise();
    EXPECT_EQ(calls, 1);
    e.UnregisterListener(dup.get());
    e.UnregisterListener(remover.get());
}

TEST(GameEventTest, NestedRaiseOfTheSameEvent) {
    GameEvent e;
    int depth = 0, calls = 0;
    auto l = MakeListener(e, [&] {
        ++calls;
        // True only in the outermost call, since depth is never lowered: the outer call counts 1,
        // the nested one 2, and the recursion ends there.
        if (depth++ == 0) e.Raise();
    });
    e.RegisterListener(l.get());
    e.Raise();
    EXPECT_EQ(calls, 2);
    e.UnregisterListener(l.get());
}

TEST(GameEventTest, RaiseObserversSeeEveryRaiseByName) {
    GameEvent a("StartGame"), b("GameOver");
    std::vector<std::string> seen;
    // Observers belong to the class, not to one event, so a single one hears both a and b.
    const int id = GameEvent::AddRaiseObserver([&](const std::string& n) { seen.push_back(n); });
    a.Raise();
    b.Raise();
    a.Raise();
    // The observer writes to a local vector by reference, so it must be gone before the test
    // returns. The raise after this line must leave the list at three names.
    GameEvent::RemoveRaiseObserver(id);
    a.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"StartGame", "GameOver", "StartGame"}));
}

TEST(GameEventTest, NullResponsesAreSkippedAndEveryActionRuns) {
    GameEvent e;
    int calls = 0;
    auto l = std::make_shared<GameEventListener>();
    l->Event = &e;
    // The null entry sits between two real actions, so 11 = 1 + 10 shows that the one behind it
    // still runs.
    l->Response = {[&] { ++calls; }, nullptr, [&] { calls += 10; }};
    l->OnEnable();
    e.Raise();
    EXPECT_EQ(calls, 11);
    l->OnDisable();
    e.Raise();
    EXPECT_EQ(calls, 11);
}

TEST(GameEventTest, DestroyingEitherSideLeavesNoDanglingPointer) {
    int calls = 0;
    {
        GameEvent e;
        {
            auto l = MakeListener(e, [&] { ++calls; });
            l->OnEnable();
        }  // freed without OnDisable
        // The listener's destruction must take it off the event's list, or the raise below would
        // call into freed memory.
        EXPECT_EQ(e.listenerCount(), 0u);
        e.Raise();
    }
    auto l = std::make_shared<GameEventListener>();
    {
        GameEvent e;
        l->Event = &e;
        // Now the other way round: the event dies first, while the listener is still registered
        // with it.
        l->OnEnable();
    }
    // The dying event clears the pointer in its listeners, so the later OnDisable has no dead
    // event to reach.
    EXPECT_EQ(l->Event, nullptr);
    l->OnDisable();  // no crash
    EXPECT_EQ(calls, 0);
}

// ---- In a scene: OnEnable registers, OnDisable unregisters ----

class GameEventSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The name must be registered before it can be loaded. The builder adds nothing, so the
        // tests create their own listeners.
        engine::SceneManager::Register("EventScene", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("EventScene");
    }
};

TEST_F(GameEventSceneTest, ListenerFollowsItsObjectsActiveState) {
    GameEvent e("SceneEvent");
    int calls = 0;
    auto* obj = engine::CreateObject("Listener");
    // Adding the component to an active object enables it at once: the count is 1 with no OnEnable
    // call or frame in between.
    auto* l = obj->AddComponent<GameEventListener>(&e, [&] { ++calls; });
    EXPECT_EQ(e.listenerCount(), 1u);
    e.Raise();
    EXPECT_EQ(calls, 1);

    obj->SetActive(false);
    EXPECT_EQ(e.listenerCount(), 0u);
    e.Raise();
    EXPECT_EQ(calls, 1);

    obj->SetActive(true);
    e.Raise();
    EXPECT_EQ(calls, 2);

    // Switching off the component alone, with its object still active, must unregister it as well.
    l->setEnabled(false);
    EXPECT_EQ(e.listenerCount(), 0u);
    // Registered again, so that the zero count further down is due to the destruction.
    l->setEnabled(true);

    engine::Destroy(obj);
    // The count is read only after a frame, so the test does not ask Destroy to act immediately.
    eng->Frame();
    EXPECT_EQ(e.listenerCount(), 0u);
    e.Raise();
    EXPECT_EQ(calls, 2);
}

TEST_F(GameEventSceneTest, AResponseThatDeactivatesAnotherListenerSkipsIt) {
    GameEvent e;
    std::vector<std::string> order;
    auto* a = engine::CreateObject("A");
    auto* b = engine::CreateObject("B");
    // A registers before B, so B answers first and A is still waiting when B deactivates its
    // object.
    a->AddComponent<GameEventListener>(&e, [&] { order.push_back("A"); });
    b->AddComponent<GameEventListener>(&e, [&] {
        order.push_back("B");
        a->SetActive(false);
    });
    e.Raise();
    EXPECT_EQ(order, std::vector<std::string>{"B"});
}

TEST_F(GameEventSceneTest, InstantiatedListenerListensToo) {
    GameEvent e;
    int calls = 0;
    auto* obj = engine::CreateObject("Prefab");
    obj->AddComponent<GameEventListener>(&e, [&] { ++calls; });
    // The copy must carry over the event pointer and the response and register itself. Both
    // responses count into the same variable, giving 2.
    engine::Instantiate(obj);
    e.Raise();
    EXPECT_EQ(calls, 2);
}

// ---- Shared variables ----

TEST(SharedVariablesTest, FloatVariableStartsAtItsAuthoredValue) {
    FloatVariable speed(10.0f, "RunnerSpeed");
    EXPECT_EQ(speed.RuntimeValue, 10.0f);
    speed.RuntimeValue = 12.5f;
    EXPECT_EQ(speed.GetInitialeValue(), 10.0f);
    // Puts the authored value back over the runtime one, which shows that the change to 12.5 never
    // touched it.
    speed.OnAfterLoad();
    EXPECT_EQ(speed.RuntimeValue, 10.0f);
}

TEST(SharedVariablesTest, BoolVariableCallsItsCallbackOnEverySet) {
    BoolVariable avoid(false, "AvoidCollision");
    std::vector<bool> calls;
    avoid.OnRunTimeCallBack = [&](bool v) { calls.push_back(v); };
    avoid.SetRuntimeValue(true);
    avoid.SetRuntimeValue(true);  // same value: still called
    EXPECT_TRUE(avoid.RuntimeValue());
    // The reset goes through the callback too, which accounts for the third entry, false.
    avoid.OnAfterLoad();  // back to the authored value, callback again
    EXPECT_FALSE(avoid.RuntimeValue());
    EXPECT_EQ(calls, (std::vector<bool>{true, true, false}));
    BoolVariable quiet(true);
    quiet.SetRuntimeValue(false);  // no callback set: fine
    EXPECT_FALSE(quiet.RuntimeValue());
}

TEST(SharedVariablesTest, VectorAndIntVariables) {
    VectorVariable v(engine::Vec3(1, 2, 3));
    // Changes one component in place; the authored vector is a separate value, so the reset can
    // restore all three.
    v.RuntimeValue.x = 5;
    v.OnAfterLoad();
    EXPECT_EQ(v.RuntimeValue, engine::Vec3(1, 2, 3));
    IntVariable i(4);
    i.Value += 1;
    EXPECT_EQ(i.Value, 5);
}

TEST(SharedVariablesTest, FloatReferenceWithUseConstantIgnoresItsVariable) {
    FloatVariable var(7.0f);
    FloatReference r;
    r.UseConstant = true;
    r.ConstantValue = 2.0f;
    r.Variable = &var;
    EXPECT_EQ(r.Value(), 2.0f);
    r.UseConstant = false;
    EXPECT_EQ(r.Value(), 7.0f);
    // The reference reads the variable at each call and keeps no copy, so the new value shows at
    // once.
    var.RuntimeValue = 8.0f;
    EXPECT_EQ(static_cast<float>(r), 8.0f);
    // With no variable assigned and the constant switched off, the value falls back to 0.
    FloatReference none;
    none.UseConstant = false;
    EXPECT_EQ(none.Value(), 0.0f);
}
