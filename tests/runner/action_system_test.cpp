// The controller's action system with scripted actions: buffering, interrupts, inverses, EndRun
// order, and the decisions that must be dropped.
#include <memory>
#include <string>
#include <vector>

#include "support/runner_fixture.h"

namespace {
// Shared by all actions and longer-lived than a single test, so SetUp must empty it.
std::vector<std::string> g_log;

// Runs for `steps` physics steps and records its clean-up.
class StepAction : public BaseAction {
public:
    StepAction(std::string n, int s) : name(std::move(n)), steps(s) {}
    std::string name;
    int steps;
    engine::Task Process(InfiniteRunnerCharacterController&) override { return Run(this); }
    void Interrupt(InfiniteRunnerCharacterController&) override { g_log.push_back("interrupt:" + name); }
    // The task holds only a pointer to its action, so the action must outlive it. The code up to
    // the first wait runs as soon as the action is started; tests that read "start:" without
    // running a frame rely on this. An interrupted task never reaches the "end:" entry.
    static engine::Task Run(StepAction* self) {
        g_log.push_back("start:" + self->name);
        for (int i = 0; i < self->steps; ++i) co_await engine::WaitForFixedUpdate();
        g_log.push_back("end:" + self->name);
    }
};

class ActionSystemTest : public RunnerTest {
protected:
    // At 0.02 s a step, lane changes last 0.3 s, the jump 0.6 s and the slide 0.8 s. The two lane
    // changes are each other's inverse and may interrupt each other; jump and slide start with no
    // interrupt list, and tests add one where they need it.
    void SetUp() override {
        RunnerTest::SetUp();
        g_log.clear();
        Add(left, 15);
        Add(right, 15);
        Add(jump, 30);
        Add(slide, 40);
        Action(left).inverseAction = &right;
        Action(right).inverseAction = &left;
        Action(left).canInterrupt = {&right};
        Action(right).canInterrupt = {&left};
    }
    // The fixture owns the action and the settings keep a raw pointer to it, which stays valid
    // when the vector grows because the action itself is on the heap. The key is the address of
    // the ActionType, not its name.
    void Add(ActionType& t, int steps) {
        actions.push_back(std::make_unique<StepAction>(t.name, steps));
        settings.possibleActions.Set(&t, actions.back().get());
    }
    // The cast is valid because Add stores nothing but StepAction. Use it only with types that
    // were passed to Add, so not with the stranger.
    StepAction& Action(ActionType& t) { return *static_cast<StepAction*>(settings.possibleActions.at(&t)); }
    void MakeController() {
        // The batch stays open until both components have their fields; keep the wiring inside its
        // scope.
        engine::LifecycleBatch batch;
        engine::GameObject* o = scene->CreateObject("Runner");
        controller = o->AddComponent<InfiniteRunnerCharacterController>();
        controller->config = &settings;
        controller->actionDecision = &decision;
        mapper = o->AddComponent<ActionDecisionMapper>();
        mapper->actionDecision = &decision;
        mapper->characterControllsEnabled = &controls;
    }
    // Running actions in the order they were started, which the comparisons below depend on.
    std::vector<const ActionType*> Occupied() const { return controller->State().OccupiedActions; }

    ActionType left{"MoveLeft"}, right{"MoveRight"}, jump{"Jump"}, slide{"Slide"}, stranger{"Stranger"};
    std::vector<std::unique_ptr<StepAction>> actions;
    CharacterSettings settings;
    InfiniteRunnerCharacterController* controller = nullptr;
    ActionDecisionMapper* mapper = nullptr;
};
}  // namespace

TEST_F(ActionSystemTest, SameKindIsBufferedOneDeepAndTakenAfterTheFirstEnds) {
    MakeController();
    RunFrames(1);
    mapper->MapAction(&jump);
    RunFrames(1);
    mapper->MapAction(&jump);  // while the jump runs
    RunFrames(1);
    EXPECT_EQ(decision.ActionToDo, &jump);
    EXPECT_EQ(Occupied(), std::vector<const ActionType*>{&jump});
    RunSeconds(0.62);  // the first jump (30 steps of 0.02 s) ends
    // The buffered jump has moved from the pending slot into the running list. It is still there
    // because it needs 0.6 s of its own and has only just begun.
    EXPECT_EQ(decision.ActionToDo, nullptr);
    EXPECT_EQ(Occupied(), std::vector<const ActionType*>{&jump});
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "start:Jump"), 2);
}

TEST_F(ActionSystemTest, InterruptListDecidesWhetherAnActionStopsAnother) {
    MakeController();
    RunFrames(1);
    mapper->MapAction(&jump);
    RunFrames(1);
    mapper->MapAction(&slide);  // slide does not list the jump: both run
    RunFrames(1);
    EXPECT_EQ(Occupied(), (std::vector<const ActionType*>{&jump, &slide}));

    // Stopped by hand so that the slide can be asked for again while the same jump is still
    // running. The log is cleared afterwards, which keeps this interrupt out of the expected
    // entries.
    controller->StopAction(&slide);
    // The list is read when a decision is taken, so a change made here counts for the very next
    // one.
    Action(slide).canInterrupt = {&jump};
    g_log.clear();
    mapper->MapAction(&slide);
    RunFrames(1);
    EXPECT_EQ(Occupied(), std::vector<const ActionType*>{&slide});
    EXPECT_EQ(g_log, (std::vector<std::string>{"interrupt:Jump", "start:Slide"}));
}

TEST_F(ActionSystemTest, EndRunStopsFromTheLastStartedToTheFirstWithCleanUp) {
    MakeController();
    RunFrames(1);
    mapper->MapAction(&left);
    RunFrames(1);
    mapper->MapAction(&jump);
    RunFrames(1);
    g_log.clear();
    controller->EndRun();
    EXPECT_EQ(g_log, (std::vector<std::string>{"interrupt:Jump", "interrupt:MoveLeft"}));
    EXPECT_TRUE(Occupied().empty());
    // One second is longer than the 0.6 s jump, so a task that had survived would have logged its
    // end by now.
    RunSeconds(1.0);  // the stopped tasks never resume
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "end:Jump"), 0);
}

TEST_F(ActionSystemTest, InverseActionsReplacesRunningLaneChangesByTheirInverse) {
    MakeController();
    RunFrames(1);
    mapper->MapAction(&jump);
    RunFrames(1);
    mapper->MapAction(&left);
    RunFrames(1);
    g_log.clear();
    // No frame runs between this call and the checks: the swap happens inside the call, with the
    // old lane change interrupted before its inverse starts. The jump has no inverse set and
    // carries on.
    controller->InverseActions();
    EXPECT_EQ(g_log, (std::vector<std::string>{"interrupt:MoveLeft", "start:MoveRight"}));
    EXPECT_EQ(Occupied(), (std::vector<const ActionType*>{&jump, &right}));
}

TEST_F(ActionSystemTest, LockedOrRestrictedInputLeavesNoDecision) {
    LogCapture log;
    MakeController();
    controls.SetRuntimeValue(false);
    mapper->MapAction(&jump);
    EXPECT_EQ(decision.ActionToDo, nullptr);
    controls.SetRuntimeValue(true);
    mapper->AddRestriction(&jump);
    // Restrictions are not counted. Adding one twice only logs, so the first removal below lifts
    // it and the second finds nothing to remove.
    mapper->AddRestriction(&jump);
    EXPECT_TRUE(log.Contains("Action Jump is already restricted"));
    mapper->MapAction(&jump);
    EXPECT_EQ(decision.ActionToDo, nullptr);
    mapper->RemoveRestriction(&jump);
    mapper->RemoveRestriction(&jump);
    EXPECT_TRUE(log.Contains("Action Jump is not yet registered as restricted action"));
    mapper->MapAction(&jump);
    // No frame has run, so the controller has not yet taken the decision and it can still be read
    // here.
    EXPECT_EQ(decision.ActionToDo, &jump);
}

TEST_F(ActionSystemTest, DecisionsThatWouldFailALookupAreLoggedAndDropped) {
    LogCapture log;
    MakeController();
    RunFrames(1);
    // An action with no entry in the set.
    mapper->MapAction(&stranger);
    RunFrames(1);
    EXPECT_EQ(decision.ActionToDo, nullptr);
    EXPECT_TRUE(Occupied().empty());
    EXPECT_TRUE(log.Contains("Stranger has no entry in possibleActions"));
    // An interrupt list naming an action outside the set, or none.
    for (const ActionType* bad :
         {static_cast<const ActionType*>(&stranger), static_cast<const ActionType*>(nullptr)}) {
        // The usable entry comes first on purpose: the jump must keep running, which shows that
        // the whole list is checked before anything is stopped.
        Action(slide).canInterrupt = {&jump, bad};
        mapper->MapAction(&jump);
        RunFrames(1);
        mapper->MapAction(&slide);
        RunFrames(1);
        EXPECT_EQ(decision.ActionToDo, nullptr);
        EXPECT_EQ(Occupied(), std::vector<const ActionType*>{&jump}) << "nothing was stopped or started";
        // Frees the jump so that the second round, with the null entry, starts from the same
        // state.
        controller->StopAction(&jump);
    }
    EXPECT_EQ(log.Count("in canInterrupt but it is not an action of the set"), 2);
}

TEST_F(ActionSystemTest, PendingDecisionIsClearedOnCreationAtEndRunAndWhileDead) {
    decision.ActionToDo = &jump;  // left over from an earlier run
    MakeController();
    EXPECT_EQ(decision.ActionToDo, nullptr);
    RunFrames(1);
    EXPECT_TRUE(Occupied().empty());

    controller->StartRun();
    mapper->MapAction(&left);
    RunFrames(1);
    mapper->MapAction(&left);  // buffered behind the running change
    controller->EndRun();
    EXPECT_EQ(decision.ActionToDo, nullptr);

    // This decision must be dropped by the next frame and not wait for StartRun, or the revived
    // runner would jump unasked.
    mapper->MapAction(&jump);  // while crashed
    RunFrames(1);
    EXPECT_EQ(decision.ActionToDo, nullptr);
    EXPECT_TRUE(Occupied().empty());
    controller->StartRun();
    RunFrames(2);
    EXPECT_TRUE(Occupied().empty()) << "a swipe from the lost run fired after the revive";
}

TEST_F(ActionSystemTest, StartingARunningActionReplacesItCleanly) {
    MakeController();
    RunFrames(1);
    controller->StartAction(&jump);
    RunFrames(3);
    g_log.clear();
    controller->StartAction(&jump);
    EXPECT_EQ(g_log, (std::vector<std::string>{"interrupt:Jump", "start:Jump"}));
    EXPECT_EQ(Occupied(), std::vector<const ActionType*>{&jump});
    RunSeconds(1.0);
    // Two starts but a single end: the replaced task is gone and does not finish alongside the new
    // one.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "end:Jump"), 1);
    EXPECT_TRUE(Occupied().empty());
}

TEST_F(ActionSystemTest, FinishingAnIdleActionLogsAndStillClearsIt) {
    LogCapture log;
    MakeController();
    controller->FinishAction(&slide);
    EXPECT_TRUE(log.Contains("Cannot find occupied action"));
    EXPECT_FALSE(controller->IsProcessing(&slide));
}
