/*
 * Turns pending decisions into running action tasks and keeps the runner moving. Update takes one
 * decision at a time, stops the actions it may interrupt and starts the new one, whose task runs
 * ProcessAction. An action that ends by itself and one that is stopped both pass through
 * FinishAction, which cleans up and keeps CurrentState.OccupiedActions and actionsProcessing in
 * step. FixedUpdate separately copies the ground flag from the physics controller and hands it the
 * velocity. Awake has to run before the first decision, because it fills the table that CanTake
 * checks against.
 */
#include "runner/infinite_runner_character_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/logger.h"
#include "platform/time.h"
#include "runner/infinite_runner_physics_controller.h"
#include "runner/lane_math.h"

void InfiniteRunnerCharacterController::Awake() {
    // A decision left over from an earlier run or scene must not fire in this one.
    if (actionDecision) actionDecision->OnAfterLoad();
    actionsProcessing.clear();
    if (!config) {
        Logger::LogError("Character controller has no settings", gameObject());
        return;
    }
    for (const auto& [type, action] : config->possibleActions)
        if (action) action->Prepare(*this);
    // The empty handles register each action as a member of the set; CanTake rejects a decision
    // whose interrupt list names an action without a key here.
    for (const auto& [type, action] : config->possibleActions) actionsProcessing[type] = {};
}

bool InfiniteRunnerCharacterController::IsOccupied(const ActionType* action) const {
    const auto& occ = CurrentState.OccupiedActions;
    return std::find(occ.begin(), occ.end(), action) != occ.end();
}

// Asks the task itself, whereas IsOccupied reads the list. The two differ while an action is
// starting: ProcessAction lists it before StartAction has stored its handle.
bool InfiniteRunnerCharacterController::IsProcessing(const ActionType* action) {
    auto it = actionsProcessing.find(action);
    return it != actionsProcessing.end() && it->second && tasks().IsRunning(it->second);
}

// Checks in advance the lookups that Update makes next. It runs before anything is stopped, so a
// dropped decision leaves the running actions untouched.
bool InfiniteRunnerCharacterController::CanTake(const ActionType* a) const {
    BaseAction* const* entry = config ? config->possibleActions.Find(a) : nullptr;
    if (!entry || !*entry) {
        Logger::LogError("Action " + NameOf(a) + " has no entry in possibleActions; decision dropped",
                         gameObject());
        return false;
    }
    for (const ActionType* x : (*entry)->CanInterrupt()) {
        if (!x || !actionsProcessing.count(x)) {
            Logger::LogError("Action " + NameOf(a) + " lists " + NameOf(x) +
                                 " in canInterrupt but it is not an action of the set; decision dropped",
                             gameObject());
            return false;
        }
    }
    return true;
}

void InfiniteRunnerCharacterController::Update() {
    if (!actionDecision) return;
    const ActionType* a = actionDecision->ActionToDo;
    if (!a) return;
    if (!CurrentState.IsAlive) {
        // A swipe made while the runner lies crashed must not fire after the revive.
        actionDecision->ConsumeAction();
        return;
    }
    // Buffered: taken on the first frame after the running action of the same kind has ended.
    if (IsOccupied(a)) return;
    // Consumed before the check, so a decision that CanTake rejects is logged once and not tried
    // again every frame.
    actionDecision->ConsumeAction();
    if (!CanTake(a)) return;
    for (const ActionType* x : config->possibleActions.at(a)->CanInterrupt())
        if (IsProcessing(x)) StopAction(x);
    StartAction(a);
}

void InfiniteRunnerCharacterController::FixedUpdate() {
    if (!physicsController) return;
    CurrentState.IsGround = physicsController->IsGround();
    if (CurrentState.IsRunning && CurrentState.IsAlive && !CurrentState.IsFlying) {
        const float speed = config ? config->characterSpeed.Value() : 0.0f;
        const engine::Vec3 v = physicsController->Velocity();
        if (runUsingPhysics) {
            // Upward speed is cut to zero unless the action that needs it is occupied, so a bump
            // cannot lift the runner. With no such action, v.y = 2 becomes 0, while a fall of -3
            // is kept.
            const bool mayRise = actionRequiresYVelocity && IsOccupied(actionRequiresYVelocity);
            const float vy = (v.y > 0 && !mayRise) ? 0.0f : v.y;
            physicsController->SetVelocity({v.x, vy, speed});
        } else {
            // Only the heading is kept, which makes forward() level. At speed 10 and a step of
            // 0.02 s the runner then moves 0.2 units.
            const engine::Vec3 euler = transform()->eulerAngles();
            transform()->setEulerAngles({0, euler.y, 0});
            physicsController->SetPosition(transform()->position() +
                                           transform()->forward() * (speed * engine::Time::fixedDeltaTime()));
            // The forward motion has already been applied to the position, so the z velocity is
            // cleared to avoid counting it twice.
            physicsController->SetVelocity({v.x, v.y, 0});
        }
    } else {
        physicsController->SetVelocity(engine::Vec3(0.0f));
    }
}

void InfiniteRunnerCharacterController::StartRun() {
    CurrentState.IsAlive = true;
    CurrentState.IsRunning = true;
    if (physicsController) physicsController->SetUseGravity(true);
}

// Leaves the runner alive, unlike EndRun, and does not stop running actions. The next FixedUpdate
// zeroes the velocity because IsRunning is false.
void InfiniteRunnerCharacterController::StopRun() {
    CurrentState.IsAlive = true;
    CurrentState.IsRunning = false;
    if (physicsController) physicsController->SetUseGravity(false);
}

void InfiniteRunnerCharacterController::EndRun() {
    CurrentState.IsAlive = false;
    CurrentState.IsRunning = false;
    if (physicsController) physicsController->SetVelocity(engine::Vec3(0.0f));
    // The decision of a swipe made just before the crash belongs to the lost run.
    if (actionDecision) actionDecision->ConsumeAction();
    // Works on a copy because each StopAction erases from OccupiedActions, which would invalidate
    // the iterators. The latest action is stopped first.
    const std::vector<const ActionType*> running = CurrentState.OccupiedActions;
    for (auto it = running.rbegin(); it != running.rend(); ++it) StopAction(*it);
}

engine::Task InfiniteRunnerCharacterController::ProcessAction(const ActionType* type, BaseAction* action) {
    // Listed before the start event and before Process, so both already see the action as
    // occupied. If the task is stopped during the wait, the last line is not reached and
    // StopAction calls FinishAction instead.
    CurrentState.OccupiedActions.push_back(type);
    RaiseActionEvent(type, true);
    co_await action->Process(*this);
    FinishAction(type);
}

void InfiniteRunnerCharacterController::StartAction(const ActionType* action) {
    BaseAction* const* entry = config ? config->possibleActions.Find(action) : nullptr;
    if (!entry || !*entry) {
        Logger::LogError("Action " + NameOf(action) + " has no entry in possibleActions", gameObject());
        return;
    }
    // Starting an action that already runs replaces it, clean-up included.
    if (IsProcessing(action)) StopAction(action);
    engine::TaskHandle h = tasks().Start(ProcessAction(action, *entry));
    // A motion that ended at once has already finished the action.
    if (tasks().IsRunning(h)) actionsProcessing[action] = h;
}

void InfiniteRunnerCharacterController::StopAction(const ActionType* action) {
    auto it = actionsProcessing.find(action);
    if (it != actionsProcessing.end() && it->second) {
        // The task is stopped before the clean-up, so it cannot go on and finish the same action a
        // second time.
        tasks().Stop(it->second);
        it->second = {};
    }
    FinishAction(action);
}

void InfiniteRunnerCharacterController::FinishAction(const ActionType* action) {
    if (config)
        if (BaseAction* const* entry = config->possibleActions.Find(action); entry && *entry)
            (*entry)->Interrupt(*this);
    if (auto it = actionsProcessing.find(action); it != actionsProcessing.end()) it->second = {};
    auto& occ = CurrentState.OccupiedActions;
    auto it = std::find(occ.begin(), occ.end(), action);
    if (it == occ.end()) {
        Logger::LogError("Cannot find occupied action", gameObject());
        return;
    }
    occ.erase(it);
    // Raised last, when the handle and the list no longer show the action. An action that was not
    // occupied returns above and raises no end event.
    RaiseActionEvent(action, false);
}

void InfiniteRunnerCharacterController::InverseActions() {
    if (!config) return;
    // The actions to invert are collected first because stopping and starting them changes
    // OccupiedActions. If A started before B, B is inverted first.
    std::vector<const ActionType*> toInvert;
    const auto& occ = CurrentState.OccupiedActions;
    for (auto it = occ.rbegin(); it != occ.rend(); ++it) {
        BaseAction* const* entry = config->possibleActions.Find(*it);
        if (entry && *entry && (*entry)->InverseAction()) toInvert.push_back(*it);
    }
    for (const ActionType* x : toInvert) {
        const ActionType* inverse = config->possibleActions.at(x)->InverseAction();
        StopAction(x);
        StartAction(inverse);
    }
}

void InfiniteRunnerCharacterController::ResetPositions() {
    CurrentState.IsAlive = true;
    if (actionDecision) actionDecision->ConsumeAction();
    if (!config || !physicsController) return;
    const engine::Vec3 p = transform()->position();
    const std::optional<float> laneX = NearestLaneX(*config, p.x, gameObject());
    const float x = laneX ? *laneX : p.x;
    // Puts the runner on the nearest lane, or leaves x alone when none is found, at the last
    // recorded ground height. z is kept, so the run resumes where it stopped. IsRunning is not
    // touched; StartRun sets it.
    physicsController->SetPosition({x, physicsController->BasePosition().y, p.z});
    transform()->setLocalRotation(engine::Quat(1, 0, 0, 0));
    if (engine::GameObject* model = Model()) {
        model->transform()->setLocalPosition(engine::Vec3(0.0f));
        model->transform()->setLocalRotation(engine::Quat(1, 0, 0, 0));
    }
}

void InfiniteRunnerCharacterController::RaiseActionEvent(const ActionType* action, bool started) {
    auto it = actionEvents.find(action);
    if (it == actionEvents.end()) return;
    GameEvent* e = started ? it->second.started : it->second.ended;
    if (e) e->Raise();
}
