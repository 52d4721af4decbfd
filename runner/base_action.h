#pragma once
// An action of the runner's action set. Process hands the controller the action's motion, a task
// advanced once per physics step; Interrupt is the clean-up, run when the motion ends by itself
// and when it is stopped.
#include <string>
#include <vector>

#include "platform/tasks.h"
#include "runner/action_type.h"

class InfiniteRunnerCharacterController;

class BaseAction {
public:
    virtual ~BaseAction() = default;

    /// Actions this one stops when it starts, if they are running.
    std::vector<const ActionType*> canInterrupt;
    /// The action that undoes this one (move left <-> move right), or none.
    const ActionType* inverseAction = nullptr;

    virtual void Prepare(InfiniteRunnerCharacterController&) {}
    /// The motion task. The base action has none: it logs and returns an empty task.
    virtual engine::Task Process(InfiniteRunnerCharacterController& controller);
    virtual void Interrupt(InfiniteRunnerCharacterController&) {}

    const std::vector<const ActionType*>& CanInterrupt() const { return canInterrupt; }
    const ActionType* InverseAction() const { return inverseAction; }
};
