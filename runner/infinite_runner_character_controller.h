#pragma once
// The runner's driver: pushes it forward at the runner speed every physics step and turns the
// pending action decision into running actions (lane changes, jumps, slides), several of which
// may run at once. Each action runs as a task of this component, advanced once per physics step.
//
// Operations for the scene to bind (the run scene wires them):
//   StartRun        <- the run's start / unlock of the runner
//   EndRun          <- the run is lost (game over)
//   InverseActions  <- the runner's soft-hit event
//   ResetPositions  <- the revive
#include <unordered_map>
#include <vector>

#include "foundation/game_event.h"
#include "platform/scene.h"
#include "platform/tasks.h"
#include "runner/action_decision.h"
#include "runner/action_type.h"
#include "runner/character_settings.h"

class InfiniteRunnerPhysicsController;

class InfiniteRunnerCharacterController : public engine::Component {
public:
    struct CharacterState {
        /// A scripted sequence moves the runner; animation leaves it alone.
        bool isManuel = false;
        bool IsGround = false;
        bool IsRunning = false;
        bool IsAlive = true;
        bool IsFlying = false;
        /// Running actions in the order they started.
        std::vector<const ActionType*> OccupiedActions;
    };

    /// Raised when an action starts and when it ends or is stopped (traces show them).
    struct ActionEvents {
        GameEvent* started = nullptr;
        GameEvent* ended = nullptr;
    };

    CharacterSettings* config = nullptr;
    ActionDecision* actionDecision = nullptr;
    InfiniteRunnerPhysicsController* physicsController = nullptr;
    /// The visible model under the runner; lane changes lean and hop it.
    engine::Ref<engine::GameObject> currentModel;
    /// The task of each running action (an empty handle when idle).
    std::unordered_map<const ActionType*, engine::TaskHandle> actionsProcessing;
    bool runUsingPhysics = true;
    /// The only action during which the runner may move upwards (the jump).
    const ActionType* actionRequiresYVelocity = nullptr;
    CharacterState CurrentState;
    std::unordered_map<const ActionType*, ActionEvents> actionEvents;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    void StartRun();
    void StopRun();
    void EndRun();
    void StartAction(const ActionType* action);
    void StopAction(const ActionType* action);
    void FinishAction(const ActionType* action);
    void InverseActions();
    void ResetPositions();

    CharacterSettings* Config() const { return config; }
    InfiniteRunnerPhysicsController* PhysicsController() const { return physicsController; }
    engine::GameObject* Model() const { return currentModel.get(); }
    const CharacterState& State() const { return CurrentState; }
    CharacterState& State() { return CurrentState; }

    bool IsOccupied(const ActionType* action) const;
    /// The action's task is running.
    bool IsProcessing(const ActionType* action);

private:
    engine::Task ProcessAction(const ActionType* type, BaseAction* action);
    /// The decision step: false when the decision must be dropped (a lookup would fail).
    bool CanTake(const ActionType* action) const;
    void RaiseActionEvent(const ActionType* action, bool started);
};
